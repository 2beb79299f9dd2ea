/*
 * Lays content on a screen by comparing the scales of the two axes.
 */
#include "platform/display/display_profile.h"

#include <algorithm>

namespace platform {

Rect LayContent(Vec2 content, const Rect& screen, ScalingMode mode) {
  // Content of 100 by 100 on 300 by 200 gives 2 and 3.
  const auto [least, most] = std::minmax({screen.width / content.x, screen.height / content.y});
  switch (mode) {
    case ScalingMode::kEvenFill:
      return Rect::Around(screen.centre(), content * most);
    case ScalingMode::kLetterbox:
      return Rect::Around(screen.centre(), content * least);
    default:
      return screen;
  }
}

}  // namespace platform
