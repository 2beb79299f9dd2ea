#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/node.h"
#include "platform/text/charset.h"

namespace platform {

enum class Align { kLeft, kCentre, kRight };

struct TextStyle {
  // Of the lines within the text's box. Where the box stands is the node's anchor.
  Align align = Align::kCentre;
  // Lines break at blanks to stay within this width; 0 for never.
  double wrap_width = 0;
  // Added between characters.
  double spacing = 0;
  // Makes the box of a single character that of its picture rather than of its line.
  bool tight = false;
};

// A wave that runs through the characters for ever.
struct Wave {
  // Milliseconds to the radian.
  double frequency = 0;
  double alpha_range = 0;
  double rotation_range = 0;
  Vec2 position_range;
};

// How the characters come in, one after another, easing out.
struct FlyIn {
  double ms = 0;
  double character_delay_ms = 0;
  double from_scale = 1;
  bool from_screen_bottom = false;
};

// Text drawn from a charset; "|" breaks the line. A tinted glyph gets a black or a white rim,
// whichever contrasts with the tint. The effects follow the clock and restart with each new text.
// Only the lines on the screen cost anything to draw.
class BitmapText : public Node {
 public:
  BitmapText(Stage& stage, const std::string& charset, std::string text = "",
             const TextStyle& style = {});

  const std::string& text() const { return text_; }
  // The text that it already has changes nothing.
  void SetText(std::string text);
  void SetCharset(const std::string& name);
  void SetWrapWidth(double width);
  void SetTint(const Color& tint);
  const Color& tint() const { return tint_; }

  // An empty text is one line high.
  Vec2 size() const override { return size_; }
  size_t line_count() const { return lines_.size(); }
  double LineWidth(size_t line) const { return lines_[line].width * lines_[line].squeeze; }
  // Draws one line narrower if it is wider than `width`, until the text is next laid out.
  void SqueezeLine(size_t line, double width);

  void StartWave(const Wave& wave);
  void StartFlyIn(const FlyIn& fly_in);
  // Runs the first line leftwards for ever, entering `width` to the right of the text's box.
  void StartMarquee(double units_per_second, double width);
  void StopEffects();
  // Spreads the characters evenly around the node's position.
  void BendOntoCircle(double radius) { circle_radius_ = radius; }

  void Draw(DrawList& list, const Placement& placement) const override;
  Description Describe() const override { return {.text = text_, .charset = charset_name_}; }

 private:
  struct TextLine {
    size_t begin;
    size_t end;
    double width;
    double squeeze = 1;
  };
  struct Marquee {
    double units_per_second;
    double width;
  };
  struct PlacedGlyph {
    const Charset::Glyph* glyph;
    Placement placement;
  };

  void BreakLines();
  void BreakParagraph(size_t begin, size_t end);
  void Measure();
  double WidthOf(size_t begin, size_t end) const;
  double age_ms() const;

  void PlaceLines(const Rect& clip, const Placement& base, std::vector<PlacedGlyph>& out) const;
  void PlaceLine(const TextLine& line, Vec2 pen, const Placement& base,
                 std::vector<PlacedGlyph>& out) const;
  void PlaceOnCircle(const Placement& base, std::vector<PlacedGlyph>& out) const;
  // `cell` puts the middle of the character's cell in the node's coordinates.
  void PlaceGlyph(size_t index, Transform cell, const Placement& base,
                  std::vector<PlacedGlyph>& out) const;

  std::string charset_name_;
  const Charset* charset_ = nullptr;
  std::shared_ptr<Texture> texture_;
  std::string text_;
  TextStyle style_;
  Color tint_;
  bool white_rim_ = false;

  std::vector<TextLine> lines_;
  Vec2 size_;
  // From the box's corner to the first pen position.
  Vec2 pen_offset_;

  double effects_start_ms_ = 0;
  std::optional<Wave> wave_;
  std::optional<FlyIn> fly_in_;
  std::optional<Marquee> marquee_;
  double circle_radius_ = 0;
};

}  // namespace platform
