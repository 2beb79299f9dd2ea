#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake_fonts/image.h"

namespace quillomar {

// One picture of a sprite sheet. Lengths are in sheet pixels.
struct Frame {
  std::string name;
  Image picture;
  int x = 0;  // Its place in the sheet.
  int y = 0;
  int cell_width = 0;  // The room that it takes in a line of text.
  int cell_height = 0;
  int x_in_cell = 0;  // Negative where the picture overhangs the cell.
  int y_in_cell = 0;
};

struct FrameSheet {
  int width = 0;
  int height = 0;
  int density = 1;  // Sheet pixels to a content unit.
  std::vector<Frame> frames;
};

// Builds a sheet from a layout file, whose first row is the sheet's width and height and whose
// other rows are frames: name, picture file in `pictures`, and the six numbers of a Frame.
FrameSheet ReadFrameSheet(const std::filesystem::path& layout,
                          const std::filesystem::path& pictures);

// Writes `stem`.json and `stem`.png.
void SaveFrameSheet(const FrameSheet& sheet, const std::filesystem::path& stem);

}  // namespace quillomar
