/*
 * Lays text out into lines when its text, charset or wrap width changes, and places its glyphs
 * anew at each draw. BreakLines cuts `text_` into index ranges and Measure derives the box from
 * them, so whatever changes the text or its widths has to end in BreakLines. Draw collects glyphs
 * from PlaceLines or PlaceOnCircle, which both go through PlaceGlyph, where the wave and the
 * fly-in are applied. The effects share one start time, so starting one restarts the others that
 * are running.
 */
#include "platform/text/bitmap_text.h"

#include <algorithm>

#include "platform/display/stage.h"
#include "platform/display/tween.h"

namespace platform {
namespace {

constexpr char kLineBreak = '|';
// Above this luminance black contrasts better with a tint than white does.
constexpr double kLightTint = 0.18;
// How far, in radians, each character's wave is behind the one before.
constexpr double kWaveLag = 0.8;

// The share of a line's spare width that goes to its left.
double AlignmentShare(Align align) {
  return align == Align::kLeft ? 0 : align == Align::kCentre ? 0.5 : 1;
}

}  // namespace

BitmapText::BitmapText(Stage& stage, const std::string& charset, std::string text,
                       const TextStyle& style)
    : Node(stage), text_(std::move(text)), style_(style) {
  // Does the first layout too, so `text_` and `style_` have to be set by now.
  SetCharset(charset);
}

void BitmapText::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  effects_start_ms_ = stage().loop().now();
  BreakLines();
}

void BitmapText::SetCharset(const std::string& name) {
  if (name == charset_name_) return;
  charset_name_ = name;
  charset_ = &stage().charsets().Get(name);
  TextureCache& textures = stage().textures();
  texture_ = charset_->rim_image.empty()
                 ? textures.Get(charset_->image)
                 : textures.GetWithRim(charset_->image, charset_->rim_image);
  BreakLines();
}

void BitmapText::SetWrapWidth(double width) {
  style_.wrap_width = width;
  BreakLines();
}

void BitmapText::SetTint(const Color& tint) {
  tint_ = tint;
  white_rim_ = tint.Luminance() <= kLightTint;
}

void BitmapText::SqueezeLine(size_t line, double width) {
  TextLine& squeezed = lines_[line];
  squeezed.squeeze = squeezed.width > width ? std::max(0.0, width) / squeezed.width : 1;
}

void BitmapText::StartWave(const Wave& wave) {
  wave_ = wave;
  effects_start_ms_ = stage().loop().now();
}

void BitmapText::StartFlyIn(const FlyIn& fly_in) {
  fly_in_ = fly_in;
  effects_start_ms_ = stage().loop().now();
}

void BitmapText::StartMarquee(double units_per_second, double width) {
  marquee_ = Marquee{units_per_second, width};
  effects_start_ms_ = stage().loop().now();
}

void BitmapText::StopEffects() {
  wave_.reset();
  fly_in_.reset();
  marquee_.reset();
}

double BitmapText::age_ms() const { return stage().loop().now() - effects_start_ms_; }

// Spacing counts only between characters: three of advance 10 with spacing 2 are 34 wide, not 36.
double BitmapText::WidthOf(size_t begin, size_t end) const {
  double width = 0;
  for (size_t i = begin; i < end; ++i) width += charset_->Advance(text_[i]) + style_.spacing;
  return begin < end ? width - style_.spacing : 0;
}

void BitmapText::BreakLines() {
  lines_.clear();
  // With `<=`, an empty text or one that ends in a break still gets an empty last line. So
  // `lines_` is not empty after this, which Measure and the marquee rely on.
  for (size_t begin = 0; begin <= text_.size();) {
    const size_t end = std::min(text_.find(kLineBreak, begin), text_.size());
    BreakParagraph(begin, end);
    begin = end + 1;
  }
  Measure();
}

void BitmapText::BreakParagraph(size_t begin, size_t end) {
  while (style_.wrap_width > 0 && WidthOf(begin, end) > style_.wrap_width) {
    // The last blank that leaves a line that fits, or else the first: words are never split.
    size_t cut = text_.find(' ', begin + 1);
    // No blank is left to break at, so the rest stays one line that is too wide.
    if (cut >= end) break;
    // With characters 10 wide and a wrap width of 50, "aa bb cc" is first cut at 2, then at 5,
    // where the line is exactly 50 wide. "cc" goes to the next line.
    for (size_t next = cut; next < end && WidthOf(begin, next) <= style_.wrap_width;
         next = text_.find(' ', next + 1)) {
      cut = next;
    }
    lines_.push_back({begin, cut, WidthOf(begin, cut)});
    // The blanks at the cut belong to neither line, and blanks at the end of a paragraph make no
    // line of their own.
    begin = std::min(text_.find_first_not_of(' ', cut), end);
    if (begin == end) return;
  }
  lines_.push_back({begin, end, WidthOf(begin, end)});
}

void BitmapText::Measure() {
  const Charset::Glyph* only =
      style_.tight && text_.size() == 1 ? charset_->Find(text_[0]) : nullptr;
  if (only != nullptr) {
    size_ = only->box.size();
    // The first term cancels the indent that PlaceLines gives the line, so the picture lands
    // exactly on the box's corner. Centred, with an advance of 20 and a picture 12 wide, the
    // offset is 4 and the indent is -4.
    pen_offset_ =
        Vec2{(only->advance - size_.x) * AlignmentShare(style_.align), 0} - only->box.origin();
    return;
  }
  size_ = {std::ranges::max(lines_, {}, &TextLine::width).width,
           charset_->line_height * lines_.size()};
  pen_offset_ = {};
}

void BitmapText::Draw(DrawList& list, const Placement& placement) const {
  // A transform that flattens everything has no inverse, and the placing below needs one.
  if (text_.empty() || placement.transform.determinant() == 0) return;
  std::vector<PlacedGlyph> glyphs;
  if (circle_radius_ > 0) {
    PlaceOnCircle(placement, glyphs);
  } else {
    PlaceLines(list.clip(), placement, glyphs);
  }
  if (glyphs.empty()) return;

  const Vec2 sheet = texture_->size();
  if (sheet.x == 0) return;
  // Glyph sources are in pixels of the sheet and become fractions of it here. The rim layer reads
  // the same places half a sheet further down: a glyph at 0.25 has its rim at 0.75.
  const auto draw_layer = [&](const Color& color, double sheet_offset, Blend blend) {
    for (const auto& [glyph, own] : glyphs) {
      const Rect& source = glyph->source;
      list.AddQuad(own, glyph->box, {color}, texture_,
                   {source.left / sheet.x, source.top / sheet.y + sheet_offset,
                    source.width / sheet.x, source.height / sheet.y},
                   blend);
    }
  };
  draw_layer(tint_, 0, Blend::kNormal);
  if (white_rim_ && !charset_->rim_image.empty()) {
    draw_layer(kWhite.WithAlpha(tint_.alpha), 0.5, Blend::kAdd);
  }
}

void BitmapText::PlaceLines(const Rect& clip, const Placement& base,
                            std::vector<PlacedGlyph>& out) const {
  const Vec2 corner = box().origin() + pen_offset_;
  if (marquee_) {
    // The line comes round again after its own width or the marquee's, whichever is larger, so two
    // copies do not overlap. With a line of 300 in a width of 200, after 350 units one copy is at
    // 150 and the other at -150, end to end.
    const double period = std::max(lines_[0].width, marquee_->width);
    const double travelled = marquee_->units_per_second * age_ms() / 1000;
    const double x = marquee_->width - std::fmod(travelled, period);
    PlaceLine(lines_[0], corner + Vec2{x, 0}, base, out);
    // Not before one full period, so that the first pass enters an empty strip.
    if (travelled >= period) PlaceLine(lines_[0], corner + Vec2{x - period, 0}, base, out);
    return;
  }
  // A line more on either side covers what effects move into view.
  const Rect seen = base.transform.Inverse().Bounds(clip);
  // Clamped before the cast, as a negative or huge double cannot be converted to an index.
  const auto line_at = [&](double y) {
    return static_cast<size_t>(std::clamp((y - corner.y) / charset_->line_height, 0.0,
                                          static_cast<double>(lines_.size())));
  };
  const size_t last = line_at(seen.bottom() + 2 * charset_->line_height);
  for (size_t i = line_at(seen.top - charset_->line_height); i < last; ++i) {
    // Uses the squeezed width, so a squeezed line is still aligned within the box.
    const double indent = (size_.x - LineWidth(i)) * AlignmentShare(style_.align);
    PlaceLine(lines_[i], corner + Vec2{indent, charset_->line_height * i}, base, out);
  }
}

void BitmapText::PlaceLine(const TextLine& line, Vec2 pen, const Placement& base,
                           std::vector<PlacedGlyph>& out) const {
  for (size_t i = line.begin; i < line.end; ++i) {
    const double advance = charset_->Advance(text_[i]);
    const Vec2 middle = pen + Vec2{advance * line.squeeze, charset_->line_height} / 2;
    PlaceGlyph(i, Transform::Of(middle, 0, {line.squeeze, 1}), base, out);
    pen.x += (advance + style_.spacing) * line.squeeze;
  }
}

void BitmapText::PlaceOnCircle(const Placement& base, std::vector<PlacedGlyph>& out) const {
  // The spacing after the last character counts here, as the circle closes on the first one. This
  // uses the whole text and not its lines.
  const double length = WidthOf(0, text_.size()) + style_.spacing;
  // A text longer than the circle is drawn smaller.
  const double fit = std::min(1.0, Radians(360) * circle_radius_ / length);
  double along = 0;
  for (size_t i = 0; i < text_.size(); ++i) {
    const double advance = charset_->Advance(text_[i]) + style_.spacing;
    // Each character gets an arc in proportion to its advance and stands in the middle of it: four
    // equal ones are at 45, 135, 225 and 315 degrees.
    const double angle = 360 * (along + advance / 2) / length;
    PlaceGlyph(i, Transform::Of(Heading(angle - 90) * circle_radius_, angle, {fit, fit}), base,
               out);
    along += advance;
  }
}

void BitmapText::PlaceGlyph(size_t index, Transform cell, const Placement& base,
                            std::vector<PlacedGlyph>& out) const {
  const Charset::Glyph* glyph = charset_->Find(text_[index]);
  if (glyph == nullptr || glyph->box.width == 0) return;
  double opacity = base.alpha;
  if (wave_) {
    // `index` counts through the whole text, so the wave runs on from one line to the next.
    const double phase = age_ms() / wave_->frequency - kWaveLag * index;
    // Opacity is untouched at phase 0 and lowest, by the full `alpha_range`, half a turn later.
    opacity *= 1 - wave_->alpha_range * (1 - std::cos(phase)) / 2;
    cell = cell * Transform::Of(wave_->position_range * Vec2{std::cos(phase), std::sin(phase)},
                                wave_->rotation_range * std::sin(phase));
  }
  if (fly_in_) {
    const double flown_ms = age_ms() - fly_in_->character_delay_ms * index;
    // Hidden until its turn: with a delay of 50 ms, the character at index 3 appears after 150 ms.
    if (flown_ms < 0) return;
    const double to_go = 1 - Ease(Easing::kOutQuad, std::min(1.0, flown_ms / fly_in_->ms));
    if (fly_in_->from_screen_bottom) {
      // The screen's bottom edge in the node's own coordinates, as `cell` is in those.
      const double bottom = base.transform.Inverse()({0, stage().size().y}).y;
      cell.origin.y = std::lerp(cell.origin.y, bottom, to_go);
    }
    const double factor = std::lerp(1.0, fly_in_->from_scale, to_go);
    cell = cell * Transform::Of({}, 0, {factor, factor});
  }
  // The effects turn and scale about the middle of the cell, while the glyph's box is relative to
  // the pen. This steps back by half a cell and has to stay rightmost, so that it applies first.
  const Transform to_pen = Transform::Of(Vec2{glyph->advance, charset_->line_height} / -2);
  out.push_back({glyph, {base.transform * cell * to_pen, opacity}});
}

}  // namespace platform
