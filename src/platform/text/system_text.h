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
  Color rim = kBlack;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // The rim lies outside the letters, and does not count towards the size.
  double rim_width() const { return rim_width_; }
  void SetRimWidth(double width);
  // With a rim, a black copy of the letters and their rim can lie under them, this far off.
  void SetShadow(Vec2 offset);

  Vec2 size() const override { return size_; }
  void Draw(DrawList& list, const Placement& placement) const override;
  Description Describe() const override { return {.text = text_}; }

 private:
  struct TextLine {
    std::shared_ptr<Texture> texture;
    Vec2 size;
    // How far the texture reaches beyond the line's box on every side, to hold the rim and the
    // shadow.
    Vec2 margin;
  };

  void Layout();
  void AddParagraph(std::string_view paragraph);
  void AddLine(const std::string& line);
  // The fill runs over the line's box as it would with no rim; beyond it, it keeps its end colours.
  void AddFilled(DrawList& list, const Placement& placement, const TextLine& line,
                 const Rect& box) const;

  std::string text_;
  double font_size_;
  Weight weight_;
  double wrap_width_;
  double rim_width_ = 0;
  Vec2 shadow_;
  std::vector<TextLine> lines_;
  Vec2 size_;
};

}  // namespace platform
