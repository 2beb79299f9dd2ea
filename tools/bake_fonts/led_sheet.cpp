#include "bake_fonts/led_sheet.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "bake_fonts/typeface.h"

namespace quillomar {
namespace {

// The game finds a frame by its place in this order. It calls the three umlauts "{".
constexpr std::u32string_view kOrder = U"0123456789AÄBCDEFGHIJKLMNOÖPQRSTUÜVWXYZ'*@():,$.!-%+?;#/_";

// Three pixels to the unit keep the score sharp at twice its size on a large window.
constexpr int kDensity = 3;
constexpr int kCellWidth = 24 * kDensity;
constexpr int kCellHeight = 36 * kDensity;
// Above and below each cell. It brings the HUD's second row clear of the pause button.
constexpr int kLeading = 12 * kDensity;
constexpr int kOverhang = 14;
constexpr int kFrameWidth = kCellWidth + 2 * kOverhang;
constexpr int kFrameHeight = kCellHeight + 2 * kOverhang;
constexpr int kSpacing = 2;
constexpr int kColumns = 10;
constexpr int kSheetSize = 1024;

struct Cut {
  int size;
  int baseline;  // From the top of the frame.
  float weight;  // How far the outline is fattened.
};

constexpr Cut kDigitCut{90, 113, 1.7};
constexpr Cut kLetterCut{106, 107, 0};

// The glyph's depth over a whole frame.
Grid<float> Framed(const GlyphShape& shape, const Cut& cut) {
  const int left = kFrameWidth / 2 + shape.left - std::lround(shape.advance / 2);
  // What hangs far below the baseline is lifted, so that its halo stays inside the frame.
  const int top = std::min(cut.baseline - shape.top, kFrameHeight - shape.depth.height());
  Grid<float> depth(kFrameWidth, kFrameHeight, -kOverhang);
  for (int y = std::max(top, 0); y < std::min(top + shape.depth.height(), kFrameHeight); ++y) {
    for (int x = std::max(left, 0); x < std::min(left + shape.depth.width(), kFrameWidth); ++x) {
      depth.at(x, y) = shape.depth.at(x - left, y - top) + cut.weight;
    }
  }
  return depth;
}

Grid<float> Spread(Grid<float> depth, float growth, int softness) {
  for (int y = 0; y < depth.height(); ++y) {
    for (int x = 0; x < depth.width(); ++x) depth.at(x, y) = Coverage(depth.at(x, y) + growth);
  }
  return Blurred(depth, softness);
}

Rgba Whitened(const Rgba& colour, float share, float alpha) {
  return {std::lerp(colour.red, 1.F, share), std::lerp(colour.green, 1.F, share),
          std::lerp(colour.blue, 1.F, share), alpha};
}

Image Light(const Grid<float>& depth, const Rgba& colour) {
  const Grid<float> halo = Spread(depth, 8, 7);
  const Grid<float> glow = Spread(depth, 0, 8);
  const Grid<float> core = Spread(depth, -3, 3);
  Image image(depth.width(), depth.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      Rgba pixel{0.01, 0.01, 0.05, 0.85F * halo.at(x, y) * halo.at(x, y)};
      pixel = Over(Whitened(colour, 0, 0.55F * glow.at(x, y)), pixel);
      image.at(x, y) =
          Over(Whitened(colour, 0.5F * core.at(x, y), Coverage(depth.at(x, y))), pixel);
    }
  }
  return image;
}

}  // namespace

FrameSheet PaintLedSheet(const LedFonts& fonts, const Rgba& colour) {
  const Typeface digits(fonts.digits, kDigitCut.size);
  const Typeface letters(fonts.letters, kLetterCut.size);
  FrameSheet sheet{kSheetSize, kSheetSize, kDensity};
  for (char32_t character : kOrder) {
    const bool digit = character >= '0' && character <= '9';
    const GlyphShape shape = (digit ? digits : letters).Shape(character, kOverhang);
    const Grid<float> depth = Framed(shape, digit ? kDigitCut : kLetterCut);
    const int index = std::ssize(sheet.frames);
    sheet.frames.push_back({
        .name = std::string(1, character < 0x80 ? static_cast<char>(character) : '{'),
        .picture = Light(depth, colour),
        .x = kSpacing + index % kColumns * (kFrameWidth + kSpacing),
        .y = kSpacing + index / kColumns * (kFrameHeight + kSpacing),
        .cell_width = kCellWidth,
        .cell_height = kCellHeight + 2 * kLeading,
        .x_in_cell = -kOverhang,
        .y_in_cell = kLeading - kOverhang,
    });
  }
  return sheet;
}

}  // namespace quillomar
