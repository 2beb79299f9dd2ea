/*
 * Puts one interface over two kinds of text. The constructor creates either a charset text or a
 * system-font text and leaves the other handle empty, which later calls test to choose their
 * target.
 */
#include "play/word_label.h"

#include <algorithm>

#include "platform/text/bitmap_text.h"
#include "platform/text/system_text.h"

namespace quillomar {
namespace {

constexpr Fill kSystemFontFill{Color::Bytes(0, 178, 238), Color::Bytes(255, 52, 179),
                               Fill::Direction::kLeft};

}  // namespace

WordLabel::WordLabel(Group& layer, const Style& style, bool system_font, Language language)
    : language_(language) {
  if (system_font) {
    node_ = system_text_ = layer.Add<SystemText>("", style.system_font_size);
    system_text_->fill = kSystemFontFill;
  } else {
    node_ = bitmap_text_ = layer.Add<BitmapText>(style.charset);
  }
}

void WordLabel::SetText(const std::string& text) {
  if (bitmap_text_) bitmap_text_->SetText(text);
  if (system_text_) system_text_->SetText(ToCapitals(language_, text));
}

void WordLabel::SetColor(const Color& in_charset, const Color& in_system_font) {
  if (bitmap_text_) bitmap_text_->SetTint(in_charset);
  if (system_text_) system_text_->fill = {in_system_font};
}

void WordLabel::FitInto(double width, double scale) {
  // Text 400 wide with 300 to fill gets a scale of 0.75, or less if `scale` is smaller. The floor
  // of 1 avoids dividing by zero when the text is empty.
  node_->SetScale(std::min(scale, width / std::max(1.0, node_->width())));
}

}  // namespace quillomar
