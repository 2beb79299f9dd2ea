#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/sprite_sheet.h"
#include "platform/text/glyph_table.h"

namespace platform {

// The pictures and measures of a bitmap font: one glyph a byte, in content units.
struct Charset {
  struct Glyph {
    // In the sheet's pixels.
    Rect source;
    // From the pen, which stands at the top of the line.
    Rect box;
    double advance = 0;
  };

  static Charset FromGlyphs(const GlyphTable& table, double scale = 1);
  // Frame i draws character i of `order`.
  static Charset FromFrames(const SpriteSheet& sheet, const std::string& image,
                            std::string_view order, double blank_advance, double scale = 1);

  const Glyph* Find(char character) const;
  // A character without a glyph is as wide as a blank.
  double Advance(char character) const;

  std::string image;
  // Only glyph-table charsets have rims, and only they take a tint.
  std::string rim_image;
  double line_height = 0;
  double blank_advance = 0;
  std::array<std::optional<Glyph>, 128> glyphs;
};

// The charsets by name. A registration lasts for the whole run.
class Charsets {
 public:
  void Register(const std::string& name, Charset charset);
  bool Has(const std::string& name) const { return charsets_.contains(name); }
  // Throws std::logic_error for a name that was never registered.
  const Charset& Get(const std::string& name) const;

 private:
  std::map<std::string, Charset> charsets_;
};

}  // namespace platform
