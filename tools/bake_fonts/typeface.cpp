#include "bake_fonts/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace quillomar {
namespace {

// Outlines are measured on a grid this many times finer than the sheet.
constexpr int kFineness = 4;
constexpr float kFar = 1e4;

// The way from a pixel to the nearest marked one.
struct Offset {
  float x = kFar;
  float y = kFar;

  float Squared() const { return x * x + y * y; }
};

// Hands each pixel's offset on to the rows below (step 1) or above (step -1).
void Sweep(Grid<Offset>& offsets, int step) {
  const int width = offsets.width();
  const auto borrow = [&](int x, int y, int dx, int dy) {
    if (x + dx < 0 || x + dx >= width) return;
    const Offset& neighbour = offsets.at(x + dx, y + dy);
    const Offset candidate{neighbour.x + dx, neighbour.y + dy};
    if (candidate.Squared() < offsets.at(x, y).Squared()) offsets.at(x, y) = candidate;
  };
  for (int row = 1; row < offsets.height(); ++row) {
    const int y = step > 0 ? row : offsets.height() - 1 - row;
    for (int x = 0; x < width; ++x) {
      for (int dx : {-1, 0, 1}) borrow(x, y, dx, -step);
      borrow(x, y, -1, 0);
    }
    for (int x = width - 1; x >= 0; --x) borrow(x, y, 1, 0);
  }
}

// The signed distance field of a bitmap that lies at (left, top) in a field of the given size.
// The place and the bitmap are in fine pixels, the size and the result in sheet pixels.
Grid<float> MeasureDepth(const FT_Bitmap& bitmap, int left, int top, int width, int height) {
  Grid<Offset> to_ink(width * kFineness, height * kFineness);
  Grid<Offset> to_paper(to_ink.width(), to_ink.height(), {0, 0});
  for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
    for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
      if (bitmap.buffer[y * bitmap.pitch + x] < 128) continue;
      std::swap(to_ink.at(left + x, top + y), to_paper.at(left + x, top + y));
    }
  }
  for (int step : {1, -1}) {
    Sweep(to_ink, step);
    Sweep(to_paper, step);
  }
  Grid<float> depth(width, height);
  for (int y = 0; y < to_ink.height(); ++y) {
    for (int x = 0; x < to_ink.width(); ++x) {
      const float inside = std::sqrt(to_paper.at(x, y).Squared());
      const float fine = inside > 0 ? inside - 0.5F : 0.5F - std::sqrt(to_ink.at(x, y).Squared());
      depth.at(x / kFineness, y / kFineness) += fine / (kFineness * kFineness * kFineness);
    }
  }
  return depth;
}

int ToSheetPixels(int fine) { return std::ceil(static_cast<float>(fine) / kFineness); }

}  // namespace

float Coverage(float depth) { return std::clamp(depth + 0.5F, 0.F, 1.F); }

Grid<float> Blurred(Grid<float> field, int radius) {
  // Each pass blurs along the rows and turns the field over, so two passes blur both ways.
  for (int pass = 0; pass < 2; ++pass) {
    Grid<float> turned(field.height(), field.width());
    for (int y = 0; y < field.height(); ++y) {
      for (int x = 0; x < field.width(); ++x) {
        float sum = 0;
        for (int dx = -radius; dx <= radius; ++dx) {
          sum +=
              (radius + 1 - std::abs(dx)) * field.at(std::clamp(x + dx, 0, field.width() - 1), y);
        }
        turned.at(y, x) = sum / ((radius + 1) * (radius + 1));
      }
    }
    field = std::move(turned);
  }
  return field;
}

Typeface::Typeface(const std::filesystem::path& file, int size) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
  library_.reset(library, FT_Done_FreeType);
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
    throw std::runtime_error("cannot read " + file.string());
  }
  face_.reset(face, FT_Done_Face);
  FT_Set_Pixel_Sizes(face, 0, size * kFineness);
}

GlyphShape Typeface::Shape(char32_t character, int margin) const {
  const FT_UInt index = FT_Get_Char_Index(face_.get(), character);
  if (index == 0 || FT_Load_Glyph(face_.get(), index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
    throw std::runtime_error("no glyph for character " + std::to_string(character));
  }
  const FT_GlyphSlotRec& glyph = *face_->glyph;
  const int left = -ToSheetPixels(-glyph.bitmap_left) - margin;
  const int top = ToSheetPixels(glyph.bitmap_top) + margin;
  const int fine_left = glyph.bitmap_left - left * kFineness;
  const int fine_top = top * kFineness - glyph.bitmap_top;
  return {
      .depth = MeasureDepth(glyph.bitmap, fine_left, fine_top,
                            ToSheetPixels(fine_left + glyph.bitmap.width) + margin,
                            ToSheetPixels(fine_top + glyph.bitmap.rows) + margin),
      .left = left,
      .top = top,
      .advance = glyph.advance.x / (64.F * kFineness),
  };
}

}  // namespace quillomar
