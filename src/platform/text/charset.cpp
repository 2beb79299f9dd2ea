/*
 * Builds a Charset from a glyph table or from the frames of a sprite sheet, and keeps finished
 * charsets under their names. Both builders scale boxes, advances and line height, but leave a
 * glyph's source in the sheet's pixels. Advance reads glyphs through Find, so a byte that Find
 * rejects gets the blank's width.
 */
#include "platform/text/charset.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

Charset Charset::FromGlyphs(const GlyphTable& table, double scale) {
  const std::string& file = table.info.file;
  // "word.png" gives "word_rim.png"; a name without a dot is kept whole, as rfind then returns
  // npos.
  Charset charset{.image = file,
                  .rim_image = file.substr(0, file.rfind('.')) + "_rim.png",
                  .line_height = table.common.lineHeight * scale};
  for (const GlyphTable::Char& glyph : table.chars) {
    if (glyph.id == ' ') charset.blank_advance = glyph.xadvance * scale;
    // at() throws std::out_of_range for an id outside 0 to 127, and a repeated id replaces the
    // earlier glyph.
    charset.glyphs.at(glyph.id) = Glyph{
        Rect(glyph.x, glyph.y, glyph.width, glyph.height),
        {glyph.xoffset * scale, glyph.yoffset * scale, glyph.width * scale, glyph.height * scale},
        glyph.xadvance * scale};
  }
  return charset;
}

Charset Charset::FromFrames(const SpriteSheet& sheet, const std::string& image,
                            std::string_view order, double blank_advance, double scale) {
  Charset charset{.image = image, .blank_advance = blank_advance * scale};
  const double unit = scale / sheet.density;
  for (size_t i = 0; i < std::min(order.size(), sheet.frames.size()); ++i) {
    const SpriteFrame& frame = sheet.frames[i];
    charset.line_height = std::max(charset.line_height, frame.spriteSourceSize.y * unit);
    // For now measured from the middle of the line, whose height is not known yet.
    const Rect& ink = frame.spriteColorRect;
    charset.glyphs.at(order[i]) =
        Glyph{frame.textureRect,
              {ink.left * unit, (ink.top - frame.spriteSourceSize.y / 2) * unit, ink.width * unit,
               ink.height * unit},
              frame.spriteSourceSize.x * unit};
  }
  // Needs the tallest frame, hence a second pass: at unit 1, ink 10 down a frame of 40 is stored
  // as -10, and in a line of 60 ends at 20.
  for (std::optional<Glyph>& glyph : charset.glyphs) {
    if (glyph) glyph->box.top += charset.line_height / 2;
  }
  return charset;
}

const Charset::Glyph* Charset::Find(char character) const {
  // Where char is signed, byte 0xC3 would be negative; as unsigned it is 195, past the table, and
  // has no glyph.
  const auto code = static_cast<unsigned char>(character);
  if (code >= glyphs.size()) return nullptr;
  const std::optional<Glyph>& glyph = glyphs[code];
  return glyph ? &*glyph : nullptr;
}

double Charset::Advance(char character) const {
  const Glyph* glyph = Find(character);
  return glyph != nullptr ? glyph->advance : blank_advance;
}

void Charsets::Register(const std::string& name, Charset charset) {
  charsets_.emplace(name, std::move(charset));
}

const Charset& Charsets::Get(const std::string& name) const {
  const auto found = charsets_.find(name);
  if (found == charsets_.end()) throw std::logic_error("no charset is registered as " + name);
  return found->second;
}

}  // namespace platform
