#include "platform/display/geometry.h"

#include <algorithm>

namespace platform {

Rect Rect::Intersection(const Rect& other) const {
  const double x = std::max(left, other.left);
  const double y = std::max(top, other.top);
  return {x, y, std::max(0.0, std::min(right(), other.right()) - x),
          std::max(0.0, std::min(bottom(), other.bottom()) - y)};
}

std::vector<Rect> Rect::Outside(const Rect& hole) const {
  const Rect overlap = Intersection(hole);
  if (overlap.width <= 0 || overlap.height <= 0) return {*this};
  const Rect parts[] = {
      {left, top, width, overlap.top - top},
      {left, overlap.bottom(), width, bottom() - overlap.bottom()},
      {left, overlap.top, overlap.left - left, overlap.height},
      {overlap.right(), overlap.top, right() - overlap.right(), overlap.height},
  };
  std::vector<Rect> outside;
  for (const Rect& part : parts) {
    if (part.width > 0 && part.height > 0) outside.push_back(part);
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
  inverse.origin = inverse(origin) * -1;
  return inverse;
}

Rect Transform::Bounds(const Rect& rect) const {
  return Rect::Around((*this)(rect.centre()),
                      {std::abs(x_axis.x * rect.width) + std::abs(y_axis.x * rect.height),
                       std::abs(x_axis.y * rect.width) + std::abs(y_axis.y * rect.height)});
}

}  // namespace platform
