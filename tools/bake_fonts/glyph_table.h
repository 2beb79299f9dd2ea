#pragma once

#include <filesystem>

#include "core/letter_code.h"

namespace quillomar {

// One of the two sizes of the play letters. Lengths are in pixels.
struct LetterStyle {
  int size;
  int line_height;
  int base;
  int digit_advance;
  int blank_advance;
  int sheet_size;
  int rim;
  float bevel;   // The width of the rounded edge.
  float relief;  // How deep the shading is, from 0 (flat white) to 1.
};

inline constexpr LetterStyle kLargeLetters{140, 169, 140, 89, 41, 1024, 5, 8, 1};
inline constexpr LetterStyle kSmallLetters{42, 51, 42, 27, 12, 256, 2, 2, 0.45};

// Writes `stem`.json and two sheets of one layout: `stem`.png, the shaded fill that takes the
// text's tint, and `stem`_rim.png, the white silhouette that is drawn under it.
void BakeGlyphTable(const std::filesystem::path& font, const LetterStyle& style, Language language,
                    const std::filesystem::path& stem);

}  // namespace quillomar
