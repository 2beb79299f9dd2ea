/*
 * Measures a colour's luminance and finds a fill's colour at a point by mixing its two ends.
 */
#include "platform/display/color.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Undoes the sRGB curve, since luminance is a sum of linear light.
double Linear(double component) {
  return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

}  // namespace

double Color::Luminance() const {
  return 0.2126 * Linear(red) + 0.7152 * Linear(green) + 0.0722 * Linear(blue);
}

Color Fill::At(Vec2 point, const Rect& box) const {
  // An empty box would divide by zero below.
  if (first == second || box.IsEmpty()) return first;
  const bool vertical = direction == Direction::kDown || direction == Direction::kUp;
  double t = vertical ? (point.y - box.top) / box.height : (point.x - box.left) / box.width;
  if (direction == Direction::kUp || direction == Direction::kLeft) t = 1 - t;
  // Points outside the box take the nearer end's colour.
  t = std::clamp(t, 0.0, 1.0);
  return {std::lerp(first.red, second.red, t), std::lerp(first.green, second.green, t),
          std::lerp(first.blue, second.blue, t), std::lerp(first.alpha, second.alpha, t)};
}

}  // namespace platform
