#include "bake_fonts/led_sheet.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "bake_fonts/typeface.h"

namespace quillomar {
namespace {

// The game finds a frame by its place in this order. It calls the three umlauts "{".
constexpr std::u32string_view kOrder = U"0123456789AÄBCDEFGHIJKLMNOÖPQRSTUÜVWXYZ'*@():,$.!-%+?;#/_";

// Signs that the fourteen-segment face lacks, lit with the segments of others. Digits come from
// the seven-segment face, whose 1 is the right-hand side alone.
struct Joined {
  char32_t character;
  std::u32string_view parts;
};
constexpr Joined kJoined[] = {{'!', U"'."}, {'#', U"+_1"}};

// Those that are another character under points.
struct Pointed {
  char32_t character;
  char32_t under;
  int points;
  bool smaller;  // Leaves room for the points within the cell.
};
constexpr Pointed kPointed[] = {
    {U'Ä', 'A', 2, true},
    {U'Ö', 'O', 2, true},
    {U'Ü', 'U', 2, true},
    {';', ',', 1, false},
};

// Three pixels to the unit keep the score sharp at twice its size on a large window.
constexpr int kDensity = 3;
// Both faces at this size fill the same room.
constexpr int kSize = 90;
constexpr int kGlyphWidth = 24 * kDensity;  // Halo aside.
// How far the halo reaches beyond the glyph. It stays inside the cell, so that a number set
// against the screen's edge keeps its whole halo.
constexpr int kHalo = 9;
constexpr int kCellWidth = kGlyphWidth + 2 * kHalo;
constexpr int kCellHeight = 36 * kDensity;
// Above and below each cell. It brings the HUD's second row clear of the pause button.
constexpr int kLeading = 12 * kDensity;
// How far a picture reaches above and below its cell, and a glyph's field beyond its ink.
constexpr int kOverhang = 14;
constexpr int kFrameWidth = kCellWidth;
constexpr int kFrameHeight = kCellHeight + 2 * kOverhang;
constexpr int kBaseline = 113;  // From the top of the frame.
constexpr float kWeight = 1.7;  // How far the outlines are fattened.
constexpr int kSpacing = 2;
constexpr int kColumns = 10;
constexpr int kSheetSize = 1024;

constexpr int kSmallerSize = kSize * 7 / 10;
constexpr int kPointGap = 2 * kDensity;  // Between the points and what they stand over.

// Where a glyph's field lies in the frame: its top-left corner.
struct Spot {
  int left;
  int top;
};

// On its pen, which stands in the middle of the frame and on the baseline.
Spot PenSpot(const GlyphShape& shape) {
  // What hangs far below the baseline is lifted, so that its halo stays inside the frame.
  return {kFrameWidth / 2 + shape.left - static_cast<int>(std::lround(shape.advance / 2)),
          std::min(kBaseline - shape.top, kFrameHeight - shape.depth.height())};
}

// Adds the glyph's segments to those lit in the frame.
void Add(const GlyphShape& shape, Spot spot, Grid<float>& depth) {
  for (int y = std::max(spot.top, 0); y < std::min(spot.top + shape.depth.height(), kFrameHeight);
       ++y) {
    for (int x = std::max(spot.left, 0); x < std::min(spot.left + shape.depth.width(), kFrameWidth);
         ++x) {
      depth.at(x, y) =
          std::max(depth.at(x, y), shape.depth.at(x - spot.left, y - spot.top) + kWeight);
    }
  }
}

class Segments {
 public:
  explicit Segments(const LedFonts& fonts)
      : digits_(fonts.digits, kSize),
        segments_(fonts.segments, kSize),
        smaller_(fonts.segments, kSmallerSize) {}

  // How far each pixel of the frame lies inside the lit segments.
  Grid<float> Depth(char32_t character) const {
    Grid<float> depth(kFrameWidth, kFrameHeight, -kOverhang);
    if (const auto* pointed = Find(kPointed, character, &Pointed::character)) {
      AddPointed(*pointed, depth);
    } else if (const auto* joined = Find(kJoined, character, &Joined::character)) {
      for (char32_t part : joined->parts) AddOnPen(part, depth);
    } else {
      AddOnPen(character, depth);
    }
    return depth;
  }

 private:
  template <typename Row, size_t kRows, typename Key>
  static const Row* Find(const Row (&rows)[kRows], char32_t character, Key key) {
    const auto found = std::ranges::find(rows, character, key);
    return found != std::end(rows) ? &*found : nullptr;
  }

  void AddOnPen(char32_t character, Grid<float>& depth) const {
    const bool digit = character >= '0' && character <= '9';
    const GlyphShape shape = (digit ? digits_ : segments_).Shape(character, kOverhang);
    Add(shape, PenSpot(shape), depth);
  }

  void AddPointed(const Pointed& pointed, Grid<float>& depth) const {
    const Typeface& face = pointed.smaller ? smaller_ : segments_;
    const GlyphShape under = face.Shape(pointed.under, kOverhang);
    const Spot spot = PenSpot(under);
    Add(under, spot, depth);
    // The fields reach kOverhang beyond the ink.
    const int ink_width = under.depth.width() - 2 * kOverhang;
    const int middle = spot.left + under.depth.width() / 2;
    const int ink_top = spot.top + kOverhang;
    const GlyphShape point = face.Shape('.', kOverhang);
    for (int i = 0; i < pointed.points; ++i) {
      const int apart = pointed.points > 1 ? ink_width / 2 : 0;
      Add(point,
          {middle - apart / 2 + i * apart - point.depth.width() / 2,
           ink_top - kPointGap - point.depth.height() + kOverhang},
          depth);
    }
  }

  Typeface digits_;
  Typeface segments_;
  Typeface smaller_;
};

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
  const Segments segments(fonts);
  FrameSheet sheet{kSheetSize, kSheetSize, kDensity};
  for (char32_t character : kOrder) {
    const int index = std::ssize(sheet.frames);
    sheet.frames.push_back({
        .name = std::string(1, character < 0x80 ? static_cast<char>(character) : '{'),
        .picture = Light(segments.Depth(character), colour),
        .x = kSpacing + index % kColumns * (kFrameWidth + kSpacing),
        .y = kSpacing + index / kColumns * (kFrameHeight + kSpacing),
        .cell_width = kCellWidth,
        .cell_height = kCellHeight + 2 * kLeading,
        .x_in_cell = 0,
        .y_in_cell = kLeading - kOverhang,
    });
  }
  return sheet;
}

}  // namespace quillomar
