#pragma once

#include <filesystem>

#include "bake_fonts/frame_table.h"

namespace quillomar {

struct LedFonts {
  std::filesystem::path digits;  // Seven segments.
  // A plain face of fixed width: segments make M, N and V unreadable at this size.
  std::filesystem::path letters;
};

// The glowing display characters in one colour, each on a dark halo that keeps it readable over
// any background.
FrameSheet PaintLedSheet(const LedFonts& fonts, const Rgba& colour);

}  // namespace quillomar
