#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/node.h"
#include "platform/text/system_font.h"

namespace platform {

// UTF-8 text in the system font, its lines centred.
class SystemText : public Node {
 public:
  // With a `wrap_width`, lines break at line feeds and wherever they would grow wider.
  SystemText(Stage& stage, std::string text, double font_size, Weight weight = Weight::kBold,
             double wrap_width = 0);

  Fill fill{kWhite};
  // The rim lies outside the letters, and does not count towards the size.
  double rim_width = 0;
  Color rim = kBlack;

  const std::string& text() const { return text_; }
  void SetText(std::string text);

  Vec2 size() const override { return size_; }
  void Draw(DrawList& list, const Placement& placement) const override;
  Description Describe() const override { return {.text = text_}; }

 private:
  struct TextLine {
    std::shared_ptr<Texture> texture;
    Vec2 size;
  };

  void Layout();
  void AddParagraph(std::string_view paragraph);
  void AddLine(const std::string& line);

  std::string text_;
  double font_size_;
  Weight weight_;
  double wrap_width_;
  std::vector<TextLine> lines_;
  Vec2 size_;
};

}  // namespace platform
