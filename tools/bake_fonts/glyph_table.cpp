#include "bake_fonts/glyph_table.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bake_fonts/table_file.h"
#include "bake_fonts/typeface.h"

namespace quillomar {
namespace {

constexpr std::string_view kCommonCodes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789%'-.:";
constexpr int kSpacing = 2;
// As shares of the face's size.
constexpr float kCapitalHeight = 0.729;
constexpr float kLeastGap = 0.05;
// Clear pixels are white, so that filtering draws no dark fringe into the glyphs.
constexpr Rgba kClear{1, 1, 1, 0};

struct Glyph {
  char code;
  GlyphShape shape;
  int x = 0;
  int y = 0;

  int width() const { return shape.depth.width(); }
  int height() const { return shape.depth.height(); }
};

char32_t FirstCharacter(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8.front());
  if (lead < 0x80) return lead;
  const int length = lead < 0xE0 ? 2 : 3;
  char32_t character = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) character = character << 6 | (utf8[i] & 0x3F);
  return character;
}

std::vector<Glyph> ShapeGlyphs(const Typeface& face, Language language, int rim) {
  std::string codes(kCommonCodes);
  for (size_t i = 0; i < SpecialLetters(language).size(); ++i) codes += static_cast<char>('a' + i);
  std::vector<Glyph> glyphs;
  for (char code : codes) {
    const char32_t character = FirstCharacter(ToCapitals(language, std::string(1, code)));
    glyphs.push_back({code, face.Shape(character, rim)});
  }
  return glyphs;
}

// Lays the glyphs in rows, tallest first, and returns the height that they take. Of glyphs of one
// height, the one shaped first goes first.
int Pack(std::vector<Glyph>& glyphs, int sheet_width) {
  std::vector<Glyph> tallest_first;
  for (Glyph& glyph : glyphs) {
    const auto place =
        std::ranges::upper_bound(tallest_first, glyph.height(), std::greater(), &Glyph::height);
    tallest_first.insert(place, std::move(glyph));
  }
  glyphs = std::move(tallest_first);
  int x = kSpacing;
  int y = kSpacing;
  int next_row = 0;
  for (Glyph& glyph : glyphs) {
    if (x + glyph.width() + kSpacing > sheet_width) {
      x = kSpacing;
      y = next_row;
    }
    glyph.x = x;
    glyph.y = y;
    x += glyph.width() + kSpacing;
    next_row = std::max(next_row, y + glyph.height() + kSpacing);
  }
  return next_row;
}

Image PaintRim(const GlyphShape& shape, const LetterStyle& style) {
  Image image(shape.depth.width(), shape.depth.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.at(x, y) = {1, 1, 1, Coverage(shape.depth.at(x, y) + style.rim)};
    }
  }
  return image;
}

// The letter as a flat top with a rounded edge, heights in pixels.
Grid<float> Heights(const GlyphShape& shape, float bevel) {
  Grid<float> heights = shape.depth;
  for (int y = 0; y < heights.height(); ++y) {
    for (int x = 0; x < heights.width(); ++x) {
      const float to_top = 1 - std::min(heights.at(x, y) / bevel, 1.F);
      heights.at(x, y) = bevel / 2 * (1 - to_top * to_top);
    }
  }
  return Blurred(heights, std::lround(bevel / 4));
}

// The brightness of the flat top: a gloss that ends in an arc about half way down, and light
// thrown back from below. `across` and `down` run from 0 to 1 over a capital.
float Sheen(float across, float down, float capital_height) {
  const float horizon = 0.52F - 0.12F * across * across;
  const float gloss = 0.95F - 0.06F * down;
  const float body = 0.8F + 0.35F * (down - horizon);
  return std::lerp(gloss, body, Coverage((down - horizon) * capital_height / 2));
}

// A tint can only darken, so the top stays a little below white to leave room for the lit edge.
Image PaintFill(const GlyphShape& shape, const LetterStyle& style) {
  const Grid<float> heights = Heights(shape, style.bevel);
  const float capital_height = kCapitalHeight * style.size;
  Image image(heights.width(), heights.height(), kClear);
  for (int y = 1; y + 1 < image.height(); ++y) {
    for (int x = 1; x + 1 < image.width(); ++x) {
      // The light comes from above and a little from the left, as in all the pictures.
      const float lit = 0.25F * (heights.at(x + 1, y) - heights.at(x - 1, y)) +
                        0.43F * (heights.at(x, y + 1) - heights.at(x, y - 1));
      const float sheen = Sheen(static_cast<float>(x) / image.width(),
                                1 - (shape.top - y) / capital_height, capital_height);
      const float shade = std::clamp(sheen + lit * (lit > 0 ? 0.7F : 0.5F), 0.4F, 1.F);
      const float grey = std::lerp(1.F, shade, style.relief);
      image.at(x, y) = {grey, grey, grey, Coverage(shape.depth.at(x, y))};
    }
  }
  return image;
}

int Advance(const Glyph& glyph, const LetterStyle& style) {
  if (glyph.code == ' ') return style.blank_advance;
  if (glyph.code >= '0' && glyph.code <= '9') return style.digit_advance;
  const float ink = glyph.width() - 2 * style.rim;
  return std::lround(std::max(glyph.shape.advance, ink + kLeastGap * style.size));
}

// Ink is centred in its advance and capitals in their line, so a centred text looks centred.
Json GlyphRow(const Glyph& glyph, const LetterStyle& style) {
  const int advance = Advance(glyph, style);
  const int baseline = std::lround((style.line_height + kCapitalHeight * style.size) / 2);
  return {
      {"id", static_cast<int>(glyph.code)},
      {"x", glyph.x},
      {"y", glyph.y},
      {"width", glyph.width()},
      {"height", glyph.height()},
      {"xoffset", glyph.code == ' ' ? 0 : (advance - glyph.width()) / 2},
      {"yoffset", baseline - glyph.shape.top},
      {"xadvance", advance},
      {"page", 0},
      {"chnl", 0},
      {"letter", glyph.code == ' ' ? "space" : std::string(1, glyph.code)},
  };
}

Json Info(const std::string& face, const std::string& file, int size, size_t count) {
  return {
      {"face", face},
      {"file", file},
      {"size", size},
      {"bold", 0},
      {"italic", 0},
      {"charset", ""},
      {"unicode", 0},
      {"stretchH", 100},
      {"smooth", 1},
      {"aa", 1},
      {"padding", {0, 0, 0, 0}},
      {"spacing", kSpacing},
      {"charsCount", count},
      {"kerningsCounts", 0},
  };
}

}  // namespace

void BakeGlyphTable(const std::filesystem::path& font, const LetterStyle& style, Language language,
                    const std::filesystem::path& stem) {
  std::vector<Glyph> glyphs = ShapeGlyphs(Typeface(font, style.size), language, style.rim);
  glyphs.push_back({' '});
  const bool fits = Pack(glyphs, style.sheet_size) <= style.sheet_size;

  Image fill(style.sheet_size, style.sheet_size * (fits ? 1 : 2), kClear);
  Image rim = fill;
  Json chars = Json::array();
  for (const Glyph& glyph : glyphs) {
    Paste(PaintFill(glyph.shape, style), glyph.x, glyph.y, fill);
    Paste(PaintRim(glyph.shape, style), glyph.x, glyph.y, rim);
    chars.push_back(GlyphRow(glyph, style));
  }
  SavePng(fill, stem.string() + ".png");
  SavePng(rim, stem.string() + "_rim.png");

  const Json info = Info(font.stem(), stem.filename().string() + ".png", style.size, chars.size());
  const Json common{
      {"lineHeight", style.line_height}, {"base", style.base}, {"scaleW", fill.width()},
      {"scaleH", fill.height()},         {"pages", 1},         {"packed", 0}};
  SaveTable({{"info", info}, {"common", common}, {"chars", chars}}, stem.string() + ".json");
}

}  // namespace quillomar
