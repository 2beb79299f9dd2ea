#pragma once

#include <functional>

#include "core/device_profiles.h"
#include "core/platform_names.h"
#include "platform/display/scroll_view.h"

namespace quillomar {

// Moves a scroll view's content by one unit a frame: up until its end is in sight, down until its
// start is, and so on. It starts stopped, and the player's touch or wheel stops it again.
class AutoScroll {
 public:
  AutoScroll(Scope& scope, platform::ScrollView& view, const Screen& screen);
  AutoScroll(const AutoScroll&) = delete;
  AutoScroll& operator=(const AutoScroll&) = delete;

  // If set, the content never turns round: after each step up it goes to the offset returned.
  std::function<double(double offset)> wrap_around;

  void Start() { stopped_ = false; }
  void Stop() { stopped_ = true; }
  void HeadUp() { step_ = kUp; }

 private:
  static constexpr double kUp = -1;
  static constexpr double kDown = 1;

  void Step();

  platform::ScrollView& view_;
  const Screen& screen_;
  bool stopped_ = true;
  double step_ = kUp;
};

}  // namespace quillomar
