#include "platform/display/draw_list.h"

#include <algorithm>

#include "platform/display/texture.h"

namespace platform {
namespace {

bool IsEmpty(const Rect& rect) { return rect.width <= 0 || rect.height <= 0; }

Rect Union(const Rect& a, const Rect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  const double left = std::min(a.left, b.left);
  const double top = std::min(a.top, b.top);
  return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

// The part of `box` that shows `part` of the picture that `source` stretches over it.
Rect PartOfBox(const Rect& box, const Rect& source, const Rect& part) {
  return {box.left + box.width * (part.left - source.left) / source.width,
          box.top + box.height * (part.top - source.top) / source.height,
          box.width * part.width / source.width, box.height * part.height / source.height};
}

uint8_t Byte(double component) {
  return static_cast<uint8_t>(std::lrint(std::clamp(component, 0.0, 1.0) * 255));
}

DrawList::Vertex MakeVertex(const Placement& placement, Vec2 point, const Color& color, Vec2 uv,
                            Blend blend) {
  const Vec2 at = placement.transform(point);
  const double alpha = std::min(1.0, color.alpha * placement.alpha);
  return {static_cast<float>(at.x),
          static_cast<float>(at.y),
          {Byte(color.red * alpha), Byte(color.green * alpha), Byte(color.blue * alpha),
           Byte(blend == Blend::kAdd ? 0 : alpha)},
          static_cast<float>(uv.x),
          static_cast<float>(uv.y)};
}

}  // namespace

void DrawList::AddQuad(const Placement& placement, const Rect& box, const Fill& fill,
                       const std::shared_ptr<Texture>& texture, const Rect& source, Blend blend) {
  Rect inked = box;
  if (texture && source.width > 0 && source.height > 0) {
    const Rect part = texture->InkWithin(source);
    if (IsEmpty(part)) return;
    inked = PartOfBox(box, source, part);
  }
  const Rect reach = placement.transform.Bounds(inked);
  if (placement.alpha <= 0 || !reach.Overlaps(clip_)) return;
  const auto corner = [&](Vec2 unit) {
    const Vec2 point = box.origin() + box.size() * unit;
    return MakeVertex(placement, point, fill.At(point, box), source.origin() + source.size() * unit,
                      blend);
  };
  const Vertex top_left = corner({0, 0});
  const Vertex bottom_right = corner({1, 1});
  Extend(texture, 6, reach);
  const bool upright = placement.transform.x_axis.y == 0 && placement.transform.y_axis.x == 0;
  const bool solid = placement.alpha >= 1 && fill.first.alpha >= 1 && fill.second.alpha >= 1;
  if (upright && solid && blend == Blend::kNormal) {
    covers_.push_back({batches_.size() - 1, placement.transform.Bounds(box).Intersection(clip_)});
  }
  vertices_.insert(vertices_.end(), {top_left, corner({1, 0}), bottom_right,  //
                                     top_left, bottom_right, corner({0, 1})});
}

void DrawList::AddTriangle(const Placement& placement, const std::array<Vec2, 3>& corners,
                           const std::array<Color, 3>& colors) {
  std::array<Vertex, 3> triangle{};
  for (size_t i = 0; i < corners.size(); ++i) {
    triangle[i] = MakeVertex(placement, corners[i], colors[i], {}, Blend::kNormal);
  }
  const auto [left, right] = std::minmax({triangle[0].x, triangle[1].x, triangle[2].x});
  const auto [top, bottom] = std::minmax({triangle[0].y, triangle[1].y, triangle[2].y});
  Extend(nullptr, 3, {left, top, right - left, bottom - top});
  vertices_.insert(vertices_.end(), triangle.begin(), triangle.end());
}

void DrawList::Append(const Placement& placement, const DrawList& other) {
  for (const Batch& batch : other.batches_) {
    Extend(batch.texture, batch.count, placement.transform.Bounds(batch.reach));
    for (size_t i = batch.first; i < batch.first + batch.count; ++i) {
      Vertex vertex = other.vertices_[i];
      const Vec2 at = placement.transform({vertex.x, vertex.y});
      vertex.x = static_cast<float>(at.x);
      vertex.y = static_cast<float>(at.y);
      for (uint8_t& component : vertex.color) component = Byte(component * placement.alpha / 255);
      vertices_.push_back(vertex);
    }
  }
}

void DrawList::Extend(const std::shared_ptr<Texture>& texture, size_t count, const Rect& reach) {
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip_) {
    batches_.push_back({texture, clip_, {}, vertices_.size(), 0});
  }
  batches_.back().reach = Union(batches_.back().reach, reach);
  batches_.back().count += count;
}

}  // namespace platform
