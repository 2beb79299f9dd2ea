/*
 * Adds a step to a scroll view's offset once a frame until stopped, choosing the next step from
 * where the content then stands.
 */
#include "ui/auto_scroll.h"

namespace quillomar {

AutoScroll::AutoScroll(Scope& scope, platform::ScrollView& view, const Screen& screen)
    : view_(view), screen_(screen) {
  scope.Listen(view.touched, [this](const platform::Touch&) { Stop(); });
  scope.Listen(view.wheeled, [this](const platform::Wheel&) { Stop(); });
  scope.EachFrame([this] { Step(); });
}

void AutoScroll::Step() {
  if (stopped_) return;
  const double offset = view_.offset() + step_;
  if (wrap_around) return view_.SetOffset(wrap_around(offset));

  view_.SetOffset(offset);
  // With screenH 320 and btnSize 40, content 600 high turns down once its offset is below -360.
  if (offset + view_.content_height() < screen_.screenH - 2 * screen_.btnSize) {
    step_ = kDown;
  } else if (offset > screen_.btnSize) {
    step_ = kUp;
  }
}

}  // namespace quillomar
