#include "platform/display/scroll_view.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/display/stage.h"

namespace platform {
namespace {

constexpr double kBarWidth = 6;
constexpr double kBarInset = 5;
constexpr double kShortestBar = 40;
constexpr double kWheelStep = 100;
// The share of a fling's speed that is left after a second, and the speed at which it stops.
constexpr double kGlideRetention = 0.05;
constexpr double kRestingSpeed = 0.1;

// How far down the group's shown nodes reach, in the coordinates that `to_outside` maps into.
double Bottom(const Group& group, const Transform& to_outside) {
  double bottom = -std::numeric_limits<double>::infinity();
  for (const auto& child : group.children()) {
    if (!child->shown()) continue;
    const Transform placed = to_outside * child->transform();
    const Group* inner = child->AsGroup();
    bottom = std::max(
        bottom, inner != nullptr ? Bottom(*inner, placed) : placed.Bounds(child->box()).bottom());
  }
  return bottom;
}

}  // namespace

ScrollView::ScrollView(Stage& stage, Scope& scope) : Group(stage) {
  bar_->fill = {kWhite.WithAlpha(0.7)};
  bar_->corner_radius = kBarWidth / 2;
  bar_->outline = kBlack.WithAlpha(0.4);
  bar_->outline_width = 1;
  scope.Listen(touched, [this](const Touch& touch) { OnTouch(touch); });
  scope.Listen(wheeled, [this](const Wheel& wheel) { ScrollBy(wheel.notches * kWheelStep); });
  scope.EachFrame([self = Handle(*this)] {
    if (self) self->Glide();
  });
}

void ScrollView::Layout(const Rect& viewport, double spacer_height, double lowest_offset) {
  viewport_ = viewport;
  spacer_height_ = spacer_height;
  lowest_offset_ = lowest_offset;
  // The group stays at its parent's origin, and its box is moved onto the viewport.
  anchor = {-viewport.left / viewport.width, -viewport.top / viewport.height};
  speed_ = 0;
  SetOffset(offset());
}

double ScrollView::content_height() const {
  return std::max(spacer_height_, Bottom(*content_, Transform()));
}

double ScrollView::highest_offset() const {
  return std::min(lowest_offset_, viewport_.bottom() - content_height());
}

void ScrollView::SetOffset(double offset) {
  content_->position.y = offset;
  const double travel = lowest_offset_ - highest_offset();
  bar_->Show(travel > 0);
  if (travel <= 0) return;
  const double track = viewport_.height - 2 * kBarInset;
  const double length =
      std::max(kShortestBar, track * viewport_.height / (viewport_.height + travel));
  const double progress = std::clamp((lowest_offset_ - offset) / travel, 0.0, 1.0);
  bar_->Place({viewport_.right() - kBarInset - kBarWidth / 2,
               viewport_.top + kBarInset + (track - length) * progress, kBarWidth, length});
}

void ScrollView::OnTouch(const Touch& touch) {
  if (touch.phase == TouchPhase::kBegan) {
    finger_ = touch.id;
    finger_y_ = touch.position.y;
    speed_ = 0;
  }
  if (finger_ != touch.id) return;
  const double distance = touch.position.y - std::exchange(finger_y_, touch.position.y);
  dragged_this_frame_ += distance;
  ScrollBy(distance);
  if (touch.is_last()) finger_.reset();
}

void ScrollView::Glide() {
  const double dragged = std::exchange(dragged_this_frame_, 0);
  if (finger_) {
    // Averaged, since a finger's reports do not come in step with the frames.
    speed_ = (speed_ + dragged) / 2;
  } else if (std::abs(speed_) > kRestingSpeed) {
    ScrollBy(speed_);
    speed_ *= std::pow(kGlideRetention, 1.0 / stage().loop().frame_rate());
  }
}

void ScrollView::ScrollBy(double distance) {
  // Content that stands beyond a limit is not snapped back; it just goes no further.
  SetOffset(std::clamp(offset() + distance, std::min(highest_offset(), offset()),
                       std::max(lowest_offset_, offset())));
}

}  // namespace platform
