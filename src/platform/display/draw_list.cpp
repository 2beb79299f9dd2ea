/*
 * Collects shapes as premultiplied triangles, grouped in batches that share a texture and a clip
 * and each own one run of the common vertex array. Extend opens or grows the last batch, and its
 * callers must append just as many vertices right after. Plain upright rectangles first go to
 * Fold, which keeps them as pieces that do not overlap, and DrawPieces rewrites the last batch
 * from those. Once another shape joins that batch, or folding fails, the pieces are dropped and
 * later shapes are drawn on top.
 */
#include "platform/display/draw_list.h"

#include <algorithm>

#include "platform/display/texture.h"

namespace platform {
namespace {

// More pieces than this cost more to cut than to draw.
constexpr size_t kMostPieces = 24;

using Components = std::array<double, 4>;

uint8_t Byte(double component) {
  return static_cast<uint8_t>(std::lrint(std::clamp(component, 0.0, 1.0) * 255));
}

DrawList::Vertex MakeVertex(const Placement& placement, Vec2 point, const Color& color, Vec2 uv,
                            Blend blend) {
  const Vec2 at = placement.transform(point);
  const double alpha = std::min(1.0, color.alpha * placement.alpha);
  // Additive shapes carry no alpha: by the rule of colour plus (1 - alpha) times what is below,
  // they only add light, and so can share a batch with normal ones.
  return {static_cast<float>(at.x),
          static_cast<float>(at.y),
          {Byte(color.red * alpha), Byte(color.green * alpha), Byte(color.blue * alpha),
           Byte(blend == Blend::kAdd ? 0 : alpha)},
          static_cast<float>(uv.x),
          static_cast<float>(uv.y)};
}

// Top left, top right, bottom right and bottom left.
Vec2 CornerOf(const Rect& rect, size_t corner) {
  return {corner == 1 || corner == 2 ? rect.right() : rect.left,
          corner >= 2 ? rect.bottom() : rect.top};
}

// At a point of the piece, whose colour changes evenly across it.
Components ColorAt(const Rect& area, const std::array<Components, 4>& corners, Vec2 point) {
  // An area without width or height has nothing to measure across, and dividing by it must be
  // avoided.
  const double across = area.width > 0 ? (point.x - area.left) / area.width : 0;
  const double down = area.height > 0 ? (point.y - area.top) / area.height : 0;
  Components color{};
  for (size_t i = 0; i < color.size(); ++i) {
    color[i] = std::lerp(std::lerp(corners[0][i], corners[1][i], across),
                         std::lerp(corners[3][i], corners[2][i], across), down);
  }
  return color;
}

bool IsOpaque(const std::array<Components, 4>& corners) {
  // Colour runs evenly between the corners, so four opaque corners mean an opaque piece.
  return std::ranges::all_of(corners, [](const Components& color) { return color[3] >= 1; });
}

}  // namespace

void DrawList::AddQuad(const Placement& placement, const Rect& box, const Fill& fill,
                       const std::shared_ptr<Texture>& texture, const Rect& source, Blend blend) {
  Rect inked = box;
  if (texture && !source.IsEmpty()) {
    const Rect ink = texture->InkWithin(source);
    if (ink.IsEmpty()) return;
    // Only the reach shrinks to the inked part, for clipping and for the batch; the vertices below
    // still span the whole box.
    inked = ink.Mapped(source, box);
  }
  const Rect reach = placement.transform.Bounds(inked);
  if (placement.alpha <= 0 || !reach.Overlaps(clip_)) return;
  const Transform& to_list = placement.transform;
  const bool upright = to_list.x_axis.y == 0 && to_list.y_axis.x == 0;
  // A piece is an axis-aligned rectangle of positive size, so anything turned, mirrored, textured
  // or additive is drawn as a plain quad.
  if (!texture && blend == Blend::kNormal && upright && to_list.x_axis.x > 0 &&
      to_list.y_axis.y > 0) {
    const Vec2 top_left = to_list(box.origin());
    const Vec2 size = to_list(box.origin() + box.size()) - top_left;
    Piece piece{{top_left.x, top_left.y, size.x, size.y}, {}};
    for (size_t i = 0; i < piece.corners.size(); ++i) {
      const Color color = fill.At(CornerOf(box, i), box);
      const double alpha = std::min(1.0, color.alpha * placement.alpha);
      piece.corners[i] = {color.red * alpha, color.green * alpha, color.blue * alpha, alpha};
    }
    if (Fold(piece)) return;
  }
  const auto corner = [&](Vec2 unit) {
    const Vec2 point = box.origin() + box.size() * unit;
    return MakeVertex(placement, point, fill.At(point, box), source.origin() + source.size() * unit,
                      blend);
  };
  const Vertex top_left = corner({0, 0});
  const Vertex bottom_right = corner({1, 1});
  // This must come before the vertices go in, as a new batch starts at the array's present end,
  // and before the cover, which names the last batch.
  Extend(texture, 6, reach);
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
      // Premultiplied components all fade alike: 200 at an alpha of 0.5 becomes 100.
      for (uint8_t& component : vertex.color) component = Byte(component * placement.alpha / 255);
      vertices_.push_back(vertex);
    }
  }
}

void DrawList::Extend(const std::shared_ptr<Texture>& texture, size_t count, const Rect& reach) {
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip_) {
    batches_.push_back({texture, clip_, {}, vertices_.size(), 0});
    pieces_.clear();
  }
  // A batch of nothing but pieces is about to take another shape. DrawPieces would cut that shape
  // off when it rewrites the batch, so folding ends here; two pieces, for instance, make a count
  // of 12.
  if (count > 0 && batches_.back().count == 6 * pieces_.size()) pieces_.clear();
  batches_.back().reach = batches_.back().reach.Union(reach);
  batches_.back().count += count;
}

bool DrawList::Fold(const Piece& piece) {
  const bool joins_pieces = !batches_.empty() && !batches_.back().texture &&
                            batches_.back().clip == clip_ && !pieces_.empty();
  if (!joins_pieces) {
    // Pieces make up a batch of their own, or none of it.
    if (!batches_.empty() && !batches_.back().texture && batches_.back().clip == clip_) {
      return false;
    }
    // The last batch has a texture or another clip, or there is none, so this opens an empty batch
    // for the pieces.
    Extend(nullptr, 0, {});
    pieces_ = {piece};
    DrawPieces();
    return true;
  }
  const bool opaque = IsOpaque(piece.corners);
  const bool flat = std::ranges::all_of(
      piece.corners, [&](const Components& color) { return color == piece.corners[0]; });
  // With both colours changing across the area, the blend could not be given by its four corners
  // alone, so a see-through gradient is drawn over the batch instead.
  if (!opaque && !flat) {
    pieces_.clear();
    return false;
  }
  // What lies under an opaque piece is hidden by it, so the piece is laid whole. What lies under
  // a flat one that lets it show takes the piece's colour over its own, and the rest of the piece
  // lies over whatever is behind the batch.
  std::vector<Piece> laid;
  // What of the new piece lies over no earlier one; each piece below cuts its share out.
  std::vector<Rect> rest{piece.area};
  for (const Piece& below : pieces_) {
    for (const Rect& area : below.area.Outside(piece.area)) {
      Piece& kept = laid.emplace_back(Piece{area, {}});
      for (size_t i = 0; i < 4; ++i) {
        // Taking the old colours at the new corners lets a gradient run on unbroken through the
        // cut.
        kept.corners[i] = ColorAt(below.area, below.corners, CornerOf(area, i));
      }
    }
    if (opaque) continue;
    std::vector<Rect> still;
    for (const Rect& area : rest) {
      const std::vector<Rect> outside = area.Outside(below.area);
      still.insert(still.end(), outside.begin(), outside.end());
    }
    rest = std::move(still);
    const Rect under = below.area.Intersection(piece.area);
    if (under.IsEmpty()) continue;
    Piece& blended = laid.emplace_back(Piece{under, {}});
    const Components& top = piece.corners[0];
    for (size_t i = 0; i < 4; ++i) {
      const Components color = ColorAt(below.area, below.corners, CornerOf(under, i));
      // Half-strength white, 0.5 in all components, over opaque red gives a red of 1 and a green
      // of 0.5.
      for (size_t c = 0; c < 4; ++c) blended.corners[i][c] = top[c] + (1 - top[3]) * color[c];
    }
  }
  for (const Rect& area : opaque ? std::vector<Rect>{piece.area} : rest) {
    laid.push_back({area, piece.corners});
  }
  // On refusal the batch stays as it was last drawn, and the caller lays its quad on top.
  if (laid.size() > kMostPieces) {
    pieces_.clear();
    return false;
  }
  pieces_ = std::move(laid);
  DrawPieces();
  return true;
}

void DrawList::DrawPieces() {
  Batch& batch = batches_.back();
  const size_t index = batches_.size() - 1;
  // Works only on the last batch, whose vertices end the array; those of any later one would be
  // lost.
  vertices_.resize(batch.first);
  batch.count = 6 * pieces_.size();
  batch.reach = {};
  while (!covers_.empty() && covers_.back().batch == index) covers_.pop_back();
  for (const Piece& piece : pieces_) {
    const auto corner = [&](size_t i) {
      const Vec2 point = CornerOf(piece.area, i);
      const Components& color = piece.corners[i];
      return Vertex{static_cast<float>(point.x),
                    static_cast<float>(point.y),
                    {Byte(color[0]), Byte(color[1]), Byte(color[2]), Byte(color[3])},
                    0,
                    0};
    };
    vertices_.insert(vertices_.end(),
                     {corner(0), corner(1), corner(2), corner(0), corner(2), corner(3)});
    batch.reach = batch.reach.Union(piece.area);
    if (IsOpaque(piece.corners)) covers_.push_back({index, piece.area.Intersection(clip_)});
  }
}

}  // namespace platform
