/*
 * Does the arithmetic on upright rectangles and affine maps that placing, clipping and hit testing
 * build on. Rectangles are plain values, so each function returns a new one. An empty result shows
 * as a width or height of 0, which IsEmpty detects and later steps rely on.
 */
#include "platform/display/geometry.h"

#include <algorithm>

namespace platform {

// Rectangles that miss each other give a size clamped to 0, not a negative one: spans 0 to 10 and
// 20 to 30 give left 20, width 0.
Rect Rect::Intersection(const Rect& other) const {
  const double x = std::max(left, other.left);
  const double y = std::max(top, other.top);
  return {x, y, std::max(0.0, std::min(right(), other.right()) - x),
          std::max(0.0, std::min(bottom(), other.bottom()) - y)};
}

Rect Rect::Union(const Rect& other) const {
  if (IsEmpty()) return other;
  if (other.IsEmpty()) return *this;
  const double x = std::min(left, other.left);
  const double y = std::min(top, other.top);
  return {x, y, std::max(right(), other.right()) - x, std::max(bottom(), other.bottom()) - y};
}

Rect Rect::Grown(Vec2 margin) const {
  return {left - margin.x, top - margin.y, width + 2 * margin.x, height + 2 * margin.y};
}

Rect Rect::Mapped(const Rect& from, const Rect& to) const {
  return {to.left + to.width * (left - from.left) / from.width,
          to.top + to.height * (top - from.top) / from.height, to.width * width / from.width,
          to.height * height / from.height};
}

// The strips above and below take the full width, and the side pieces only the height of the
// overlap, so no corner is covered twice. A 10 by 10 square with the hole {2, 3, 4, 5} gives areas
// 30, 20, 10 and 20, which is 100 less the hole's 20.
std::vector<Rect> Rect::Outside(const Rect& hole) const {
  const Rect overlap = Intersection(hole);
  if (overlap.IsEmpty()) return {*this};
  const Rect parts[] = {
      {left, top, width, overlap.top - top},
      {left, overlap.bottom(), width, bottom() - overlap.bottom()},
      {left, overlap.top, overlap.left - left, overlap.height},
      {overlap.right(), overlap.top, right() - overlap.right(), overlap.height},
  };
  std::vector<Rect> outside;
  for (const Rect& part : parts) {
    if (!part.IsEmpty()) outside.push_back(part);
  }
  return outside;
}

Transform Transform::Of(Vec2 position, double rotation, Vec2 scale) {
  const Vec2 along = rotation == 0 ? Vec2{1, 0} : Heading(rotation);
  return {along * scale.x, Vec2{-along.y, along.x} * scale.y, position};
}

Transform Transform::operator*(const Transform& inner) const {
  return {x_axis * inner.x_axis.x + y_axis * inner.x_axis.y,
          x_axis * inner.y_axis.x + y_axis * inner.y_axis.y, (*this)(inner.origin)};
}

Transform Transform::Inverse() const {
  Transform inverse{Vec2{y_axis.y, -x_axis.y} / determinant(),
                    Vec2{-y_axis.x, x_axis.x} / determinant()};
  // The origin is still zero here, so this call applies the inverted axes alone; set it last.
  // Scale 2 at (10, 0) gives (5, 0), stored as (-5, 0).
  inverse.origin = inverse(origin) * -1;
  return inverse;
}

// The centre maps to the centre, and absolute values keep the size positive under mirroring. A 4
// by 2 box turned 90 degrees becomes 2 by 4.
Rect Transform::Bounds(const Rect& rect) const {
  return Rect::Around((*this)(rect.centre()),
                      {std::abs(x_axis.x * rect.width) + std::abs(y_axis.x * rect.height),
                       std::abs(x_axis.y * rect.width) + std::abs(y_axis.y * rect.height)});
}

}  // namespace platform
