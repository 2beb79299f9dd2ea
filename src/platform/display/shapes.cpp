/*
 * Builds rounded boxes, circles and lines from triangles. Each shape is a Rectangle, drawn as a
 * filled contour with rings around it that carry the outline and the soft edge. The rings join
 * contours point by point, so every contour must have the same number of points in the same order.
 */
#include "platform/display/shapes.h"

#include <algorithm>
#include <vector>

#include "platform/display/stage.h"

namespace platform {
namespace {

constexpr int kSegmentsPerCorner = 12;
// Edges are smoothed by fading them out over this distance.
constexpr double kFringe = 1.2;

// A closed line around a rounded box, with a colour at each point.
struct Contour {
  std::vector<Vec2> points;
  std::vector<Color> colors;
};

// The points lie `inset` inside the box's edge, or outside it if negative. With radius 10 and
// inset 2 they are 8 from pivots that lie 10 inside the edges. With radius 0 and inset 2 a
// corner's points all fall on its pivot, which keeps it sharp.
Contour MakeContour(const Rect& box, double radius, double inset, const Fill& fill) {
  const Vec2 half = box.size() / 2;
  const double corner = std::min({std::max(radius, inset), half.x, half.y});
  constexpr Vec2 kQuadrants[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  Contour contour;
  double start_angle = 0;
  for (Vec2 quadrant : kQuadrants) {
    const Vec2 pivot = box.centre() + (half - Vec2{corner, corner}) * quadrant;
    for (int i = 0; i <= kSegmentsPerCorner; ++i) {
      const double angle = start_angle + 90.0 * i / kSegmentsPerCorner;
      contour.points.push_back(pivot + Heading(angle) * (corner - inset));
      contour.colors.push_back(fill.At(contour.points.back(), box));
    }
    start_angle += 90;
  }
  return contour;
}

// A fan from the first point, which works because the contour is convex.
void FillInside(DrawList& list, const Placement& placement, const Contour& contour) {
  const auto& [points, colors] = contour;
  for (size_t i = 2; i < points.size(); ++i) {
    list.AddTriangle(placement, {points[0], points[i - 1], points[i]},
                     {colors[0], colors[i - 1], colors[i]});
  }
}

void FillBetween(DrawList& list, const Placement& placement, const Contour& a, const Contour& b) {
  for (size_t i = 0; i < a.points.size(); ++i) {
    const size_t j = (i + 1) % a.points.size();
    list.AddTriangle(placement, {a.points[i], a.points[j], b.points[j]},
                     {a.colors[i], a.colors[j], b.colors[j]});
    list.AddTriangle(placement, {a.points[i], b.points[j], b.points[i]},
                     {a.colors[i], b.colors[j], b.colors[i]});
  }
}

}  // namespace

void Rectangle::Place(const Rect& rect) {
  size_ = rect.size();
  // Uses the new size, so size_ must be set first.
  position = rect.origin() + anchor * size_;
}

void Rectangle::Draw(DrawList& list, const Placement& placement) const {
  const Rect area = box();
  if (corner_radius == 0 && outline_width == 0) {
    if (fill.first.alpha > 0 || fill.second.alpha > 0) list.AddQuad(placement, area, fill);
    return;
  }
  if (!placement.transform.Bounds(area).Overlaps(list.clip())) return;

  const double soft = stage().anti_aliasing() ? kFringe / 2 : 0;
  Contour inner = MakeContour(area, corner_radius, outline_width + soft, fill);
  FillInside(list, placement, inner);
  // Fills the ring from the last contour to a new one, which the next ring starts from. With an
  // outline 2 wide and soft at 0.6, the fill ends at inset 2.6, turns into the outline by 1.4,
  // stays solid to 0.6 and fades out by -0.6.
  const auto grow_to = [&](double inset, const Color& color) {
    Contour outer = MakeContour(area, corner_radius, inset, {color});
    FillBetween(list, placement, inner, outer);
    inner = std::move(outer);
  };
  if (outline_width > 0) {
    grow_to(outline_width - soft, outline);
    grow_to(soft, outline);
  }
  if (soft > 0) grow_to(-soft, kClear);
}

Circle::Circle(Stage& stage, double radius, const Color& color)
    : Rectangle(stage, {2 * radius, 2 * radius}, color) {
  corner_radius = radius;
}

// Longer by the thickness, so that the round ends are centred on the end points. From (0, 0) to
// (30, 40) at thickness 10 the box is 60 by 10.
Line::Line(Stage& stage, Vec2 from, Vec2 to, double thickness, const Color& color)
    : Rectangle(stage, {(to - from).length() + thickness, thickness}, color) {
  corner_radius = thickness / 2;
  position = (from + to) / 2;
  rotation = Degrees(std::atan2(to.y - from.y, to.x - from.x));
}

}  // namespace platform
