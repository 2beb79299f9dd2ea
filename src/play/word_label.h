#pragma once

#include <string>

#include "core/letter_code.h"
#include "core/platform_names.h"
#include "platform/display/node.h"

namespace quillomar {

// One of the word row's texts, which are drawn from a charset or, by a build switch, in the
// system font.
class WordLabel {
 public:
  struct Style {
    std::string charset;
    double system_font_size;
  };

  WordLabel(Group& layer, const Style& style, bool system_font, Language language);

  // In the letter code.
  void SetText(const std::string& text);
  void SetColor(const Color& in_charset, const Color& in_system_font);
  // As near to `scale` as keeps it within `width`.
  void FitInto(double width, double scale = 1);

  const Handle<Node>& node() const { return node_; }
  Node* operator->() const { return &*node_; }

 private:
  Language language_;
  Handle<BitmapText> bitmap_text_;
  Handle<SystemText> system_text_;
  Handle<Node> node_;
};

}  // namespace quillomar
