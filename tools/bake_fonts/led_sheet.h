#pragma once

#include <filesystem>

#include "bake_fonts/frame_table.h"

namespace quillomar {

struct LedFonts {
  std::filesystem::path digits;    // Seven segments.
  std::filesystem::path segments;  // Fourteen, of the same family: the capitals and the signs.
};

// The glowing display characters in one colour, each on a dark halo that keeps it readable over
// any background.
FrameSheet PaintLedSheet(const LedFonts& fonts, const Rgba& colour);

}  // namespace quillomar
