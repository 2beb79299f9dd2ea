#pragma once

#include <cmath>
#include <numbers>
#include <vector>

// Lengths are in content units, with the origin at the top left and y growing downwards. Angles
// are in degrees, clockwise.

namespace platform {

struct Vec2 {
  double x = 0;
  double y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend Vec2 operator*(Vec2 a, double factor) { return {a.x * factor, a.y * factor}; }
  friend Vec2 operator/(Vec2 a, double divisor) { return {a.x / divisor, a.y / divisor}; }
  friend bool operator==(Vec2, Vec2) = default;

  double length() const { return std::hypot(x, y); }
};

constexpr double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
constexpr double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// The unit vector at an angle; 0 points right.
inline Vec2 Heading(double degrees) {
  return {std::cos(Radians(degrees)), std::sin(Radians(degrees))};
}

struct Rect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  static Rect Around(Vec2 centre, Vec2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
  }

  double right() const { return left + width; }
  double bottom() const { return top + height; }
  Vec2 origin() const { return {left, top}; }
  Vec2 size() const { return {width, height}; }
  Vec2 centre() const { return origin() + size() / 2; }

  // Covers no area.
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  // The edges count as inside.
  bool Contains(Vec2 point) const {
    return point.x >= left && point.x <= right() && point.y >= top && point.y <= bottom();
  }
  bool Overlaps(const Rect& other) const {
    return left < other.right() && other.left < right() && top < other.bottom() &&
           other.top < bottom();
  }
  Rect Intersection(const Rect& other) const;
  // The smallest rectangle around both; an empty one adds nothing.
  Rect Union(const Rect& other) const;
  // With `margin` more on each side.
  Rect Grown(Vec2 margin) const;
  // Where this rectangle lies once `from` is stretched over `to`, as a part of a picture lies on
  // the box that the picture fills. `from` must not be empty.
  Rect Mapped(const Rect& from, const Rect& to) const;
  // The parts of this rectangle outside `hole`: up to four, none over another.
  std::vector<Rect> Outside(const Rect& hole) const;

  friend bool operator==(const Rect&, const Rect&) = default;
};

// An affine map, held as the images of the two axes and of the origin.
struct Transform {
  Vec2 x_axis{1, 0};
  Vec2 y_axis{0, 1};
  Vec2 origin;

  // Scales, then turns, then moves.
  static Transform Of(Vec2 position, double rotation = 0, Vec2 scale = {1, 1});

  Vec2 operator()(Vec2 point) const { return x_axis * point.x + y_axis * point.y + origin; }
  // Applies `inner` first.
  Transform operator*(const Transform& inner) const;
  double determinant() const { return x_axis.x * y_axis.y - x_axis.y * y_axis.x; }
  // The determinant must not be 0.
  Transform Inverse() const;
  // The upright box around the image of a rectangle.
  Rect Bounds(const Rect& rect) const;
};

}  // namespace platform
