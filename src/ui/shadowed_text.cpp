#include "ui/shadowed_text.h"

#include <algorithm>

namespace quillomar {
namespace {

// Of the font size.
constexpr double kRimWidth = 0.025;
// Below this luminance a colour stands out better against white than against black.
constexpr double kDark = 0.18;

}  // namespace

ShadowedText::ShadowedText(platform::Stage& stage, const std::string& text, double font_size,
                           double drop)
    : Group(stage), face_(Add<SystemText>(text, font_size)), drop_(drop) {
  face_->SetRimWidth(font_size * kRimWidth);
  face_->SetShadow({drop, drop});
}

void ShadowedText::SetText(const std::string& text) {
  face_->SetText(text);
  Fit();
}

void ShadowedText::SetFill(const Fill& fill) {
  face_->fill = fill;
  const bool has_dark_end = std::min(fill.first.Luminance(), fill.second.Luminance()) < kDark;
  face_->rim = has_dark_end ? platform::kWhite : platform::kBlack;
}

void ShadowedText::SetMaxWidth(double width) {
  max_width_ = width;
  Fit();
}

void ShadowedText::Fit() {
  face_->SetScale(face_->width() > max_width_ ? max_width_ / face_->width() : 1);
  // The shadow keeps its distance on the screen however small the text is drawn.
  face_->SetShadow(Vec2{drop_, drop_} / face_->scale.x);
}

}  // namespace quillomar
