/*
 * Turns a text layout and separate PNG pictures into one sprite sheet with a JSON table. Reading
 * loads each picture into its frame, so saving needs only the FrameSheet. Saving pastes the
 * pictures in row order and lists the frames in that same order.
 */
#include "bake_fonts/frame_table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bake_fonts/table_file.h"

namespace quillomar {
namespace {

Json Rectangle(int x, int y, const Image& picture) {
  return {{"x", x}, {"y", y}, {"width", picture.width()}, {"height", picture.height()}};
}

}  // namespace

FrameSheet ReadFrameSheet(const std::filesystem::path& layout,
                          const std::filesystem::path& pictures) {
  FrameSheet sheet;
  std::ifstream file(layout);
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream row(line);
    // A width of 0 means that the size row is still to come; comments and blank lines may precede
    // it.
    if (sheet.width == 0) {
      row >> sheet.width >> sheet.height;
    } else {
      Frame& frame = sheet.frames.emplace_back();
      std::string picture;
      row >> frame.name >> picture >> frame.x >> frame.y >> frame.cell_width >> frame.cell_height >>
          frame.x_in_cell >> frame.y_in_cell;
      frame.picture = LoadPng(pictures / picture);
    }
    // A failed read leaves the stream failed, so one check covers all the fields of the row.
    if (!row) throw std::runtime_error("bad row in " + layout.string() + ": " + line);
  }
  if (sheet.frames.empty()) throw std::runtime_error("no frames in " + layout.string());
  return sheet;
}

void SaveFrameSheet(const FrameSheet& sheet, const std::filesystem::path& stem) {
  Image image(sheet.width, sheet.height);
  Json rows = Json::array();
  for (const Frame& frame : sheet.frames) {
    Paste(frame.picture, frame.x, frame.y, image);
    // Both rectangles take their size from the picture and differ only in origin, first in the
    // sheet and then in the cell.
    rows.push_back({
        {"name", frame.name},
        {"textureRect", Rectangle(frame.x, frame.y, frame.picture)},
        {"spriteSourceSize", {{"width", frame.cell_width}, {"height", frame.cell_height}}},
        {"spriteColorRect", Rectangle(frame.x_in_cell, frame.y_in_cell, frame.picture)},
        {"spriteTrimmed", true},
        {"textureRotated", false},
    });
  }
  SavePng(image, stem.string() + ".png");
  SaveTable({{"density", sheet.density}, {"frames", rows}}, stem.string() + ".json");
}

}  // namespace quillomar
