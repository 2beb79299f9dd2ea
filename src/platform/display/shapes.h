#pragma once

#include "platform/display/color.h"
#include "platform/display/node.h"

namespace platform {

// A filled rectangle, which may have rounded corners and an outline.
class Rectangle : public Node {
 public:
  Rectangle(Stage& stage, Vec2 size, const Fill& fill) : Node(stage), fill(fill), size_(size) {}
  explicit Rectangle(Stage& stage, Vec2 size = {}, const Color& color = kWhite)
      : Rectangle(stage, size, Fill{color}) {}

  Fill fill;
  double corner_radius = 0;
  // The outline lies inside the box.
  double outline_width = 0;
  Color outline;

  Vec2 size() const override { return size_; }
  void set_size(Vec2 size) { size_ = size; }
  // Makes the box cover this rectangle of the parent.
  void Place(const Rect& rect);

  void Draw(DrawList& list, const Placement& placement) const override;

 private:
  Vec2 size_;
};

class Circle : public Rectangle {
 public:
  Circle(Stage& stage, double radius, const Color& color = kWhite);
};

// A straight line with round ends.
class Line : public Rectangle {
 public:
  Line(Stage& stage, Vec2 from, Vec2 to, double thickness, const Color& color = kWhite);
};

}  // namespace platform
