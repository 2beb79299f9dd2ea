#include "platform/text/system_text.h"

#include <algorithm>
#include <cmath>

#include "platform/display/stage.h"
#include "platform/display/texture.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

// The rim is the line itself, drawn this many times in a small circle.
constexpr int kRimCopies = 12;
// A margin of whole multiples of this keeps each smaller copy of the texture made of the same
// pixels as that of the line without a rim, since each copy halves it.
constexpr int kMarginStep = 1 << (Texture::kLevels - 1);

constexpr Rect kLineOverRim{0, 0, 1, 0.5};
constexpr Rect kRimAlone{0, 0.5, 1, 0.5};

// The line's white glyphs over their rim and shadow, laid out by StackOverRim. All is in pixels.
Bitmap OverRim(Bitmap glyphs, Vec2 reach, Vec2 shadow) {
  Bitmap rim = glyphs.Rim(reach, kRimCopies);
  if (shadow == Vec2{}) return StackOverRim(std::move(glyphs), std::move(rim));
  const Bitmap under = glyphs.Over(rim).Silhouette(shadow).Over(rim);
  return StackOverRim(std::move(glyphs), std::move(rim), under);
}

// Each smaller copy gets a rim and a shadow of its own, as copies of the line drawn from it would
// make. The glyphs are white, so their colour is what they cover.
Bitmap ShrinkOverRim(const Bitmap& larger, int level, Vec2 reach, Vec2 shadow) {
  Bitmap glyphs{larger.width, larger.height / 2};
  glyphs.pixels.assign(larger.pixels.begin(), larger.pixels.begin() + glyphs.width * glyphs.height);
  for (Bitmap::Pixel& pixel : glyphs.pixels) pixel.alpha = pixel.red;
  const double share = 1.0 / (1 << level);
  return OverRim(glyphs.Halved(), reach * share, shadow * share);
}

}  // namespace

SystemText::SystemText(Stage& stage, std::string text, double font_size, Weight weight,
                       double wrap_width)
    : Node(stage),
      text_(std::move(text)),
      font_size_(font_size),
      weight_(weight),
      wrap_width_(wrap_width) {
  Layout();
}

void SystemText::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Layout();
}

void SystemText::SetRimWidth(double width) {
  if (width == rim_width_) return;
  rim_width_ = width;
  Layout();
}

void SystemText::SetShadow(Vec2 offset) {
  if (offset == shadow_) return;
  shadow_ = offset;
  Layout();
}

void SystemText::Layout() {
  lines_.clear();
  size_ = {};
  if (wrap_width_ > 0) {
    ForEachLine(text_, [this](std::string_view paragraph) { AddParagraph(paragraph); });
  } else {
    AddLine(text_);
  }
}

void SystemText::AddParagraph(std::string_view paragraph) {
  const auto fits = [&](size_t length) {
    const std::string line(paragraph.substr(0, length));
    return stage().system_font().Measure(line, font_size_, weight_).x <= wrap_width_;
  };
  do {
    size_t end = NextCharacter(paragraph, 0);
    while (end < paragraph.size() && fits(NextCharacter(paragraph, end))) {
      end = NextCharacter(paragraph, end);
    }
    // Back to the last blank; only a word wider than the line is split.
    const size_t blank = paragraph.rfind(' ', end);
    const bool at_blank = end < paragraph.size() && blank != std::string_view::npos && blank > 0;
    AddLine(std::string(paragraph.substr(0, at_blank ? blank : end)));
    paragraph.remove_prefix(at_blank ? blank + 1 : end);
  } while (!paragraph.empty());
}

void SystemText::AddLine(const std::string& line) {
  SystemFont& font = stage().system_font();
  const Vec2 extent = font.Measure(line, font_size_, weight_);
  size_ = {std::max(size_.x, extent.x), size_.y + extent.y};
  const Vec2 pixels = rim_width_ > 0 ? font.RenderedSize(line, font_size_, weight_) : Vec2{};
  if (pixels.x == 0 || extent.y == 0) {
    lines_.push_back({std::make_shared<Texture>([&font, line, size = font_size_, weight = weight_] {
                        return font.Render(line, size, weight);
                      }),
                      extent});
    return;
  }
  // The rim and the shadow are drawn into the texture once, rather than as copies of the line in
  // every frame.
  const Vec2 per_unit{pixels.x / extent.x, pixels.y / extent.y};
  const Vec2 reach = per_unit * rim_width_;
  const Vec2 shadow = per_unit * shadow_;
  // Filtering reaches a pixel further.
  const double furthest = std::max(reach.x + std::abs(shadow.x), reach.y + std::abs(shadow.y));
  const int needed = static_cast<int>(std::ceil(furthest)) + 1;
  const int margin = (needed + kMarginStep - 1) / kMarginStep * kMarginStep;
  lines_.push_back({std::make_shared<Texture>(
                        [&font, line, size = font_size_, weight = weight_, reach, shadow, margin] {
                          return OverRim(font.Render(line, size, weight).Padded(margin), reach,
                                         shadow);
                        },
                        [reach, shadow](const Bitmap& larger, int level) {
                          return ShrinkOverRim(larger, level, reach, shadow);
                        }),
                    extent, Vec2{margin / per_unit.x, margin / per_unit.y}});
}

void SystemText::Draw(DrawList& list, const Placement& placement) const {
  const Rect area = box();
  double top = area.top;
  for (const TextLine& line : lines_) {
    const Rect line_box = Rect::Around({area.centre().x, top + line.size.y / 2}, line.size);
    top += line.size.y;
    if (line.margin == Vec2{}) {
      list.AddQuad(placement, line_box, fill, line.texture);
      continue;
    }
    AddFilled(list, placement, line, line_box);
    if (rim.red + rim.green + rim.blue > 0) {
      list.AddQuad(placement, line_box.Grown(line.margin), {rim}, line.texture, kRimAlone,
                   Blend::kAdd);
    }
  }
}

void SystemText::AddFilled(DrawList& list, const Placement& placement, const TextLine& line,
                           const Rect& box) const {
  const Rect outer = box.Grown(line.margin);
  if (fill.first == fill.second) {
    list.AddQuad(placement, outer, fill, line.texture, kLineOverRim);
    return;
  }
  // Three bands across the gradient: the margin before the box, the box, and the margin after it.
  const bool vertical =
      fill.direction == Fill::Direction::kDown || fill.direction == Fill::Direction::kUp;
  const double cuts[] = {vertical ? outer.top : outer.left, vertical ? box.top : box.left,
                         vertical ? box.bottom() : box.right(),
                         vertical ? outer.bottom() : outer.right()};
  for (int band = 0; band < 3; ++band) {
    Rect area = outer;
    (vertical ? area.top : area.left) = cuts[band];
    (vertical ? area.height : area.width) = cuts[band + 1] - cuts[band];
    const Fill band_fill = band == 1 ? fill : Fill{fill.At(area.centre(), box)};
    list.AddQuad(placement, area, band_fill, line.texture, area.Mapped(outer, kLineOverRim));
  }
}

}  // namespace platform
