#include "platform/text/system_text.h"

#include <algorithm>

#include "platform/display/stage.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

// The rim is the line itself, drawn this many times in a small circle.
constexpr int kRimCopies = 12;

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
  lines_.push_back({std::make_shared<Texture>([&font, line, size = font_size_, weight = weight_] {
                      return font.Render(line, size, weight);
                    }),
                    extent});
  size_ = {std::max(size_.x, extent.x), size_.y + extent.y};
}

void SystemText::Draw(DrawList& list, const Placement& placement) const {
  const Rect area = box();
  double top = area.top;
  for (const auto& [texture, extent] : lines_) {
    const Vec2 centre{area.centre().x, top + extent.y / 2};
    for (int copy = 0; rim_width > 0 && copy < kRimCopies; ++copy) {
      const Vec2 offset = Heading(360.0 * copy / kRimCopies) * rim_width;
      list.AddQuad(placement, Rect::Around(centre + offset, extent), {rim}, texture);
    }
    list.AddQuad(placement, Rect::Around(centre, extent), fill, texture);
    top += extent.y;
  }
}

}  // namespace platform
