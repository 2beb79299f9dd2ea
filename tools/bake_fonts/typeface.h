#pragma once

#include <filesystem>
#include <memory>

#include "bake_fonts/image.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace quillomar {

// A glyph as a distance field, from which rims, bevels and glows are all painted. In pixels.
struct GlyphShape {
  Grid<float> depth;  // How far inside the outline each pixel lies; negative outside.
  int left = 0;       // The field's left edge, right of the pen.
  int top = 0;        // The field's top edge, above the baseline.
  float advance = 0;
};

// How much of a pixel at that depth the shape covers.
float Coverage(float depth);

// A soft copy of a field; `radius` is about two standard deviations.
Grid<float> Blurred(Grid<float> field, int radius);

// A font file at one size in pixels.
class Typeface {
 public:
  Typeface(const std::filesystem::path& file, int size);

  // The field reaches `margin` pixels beyond the ink. Throws when the face has no such glyph.
  GlyphShape Shape(char32_t character, int margin) const;

 private:
  std::shared_ptr<FT_LibraryRec_> library_;
  std::shared_ptr<FT_FaceRec_> face_;
};

}  // namespace quillomar
