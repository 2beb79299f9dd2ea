#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/color.h"
#include "platform/display/geometry.h"

namespace platform {

class Texture;

enum class Blend { kNormal, kAdd };

// Where and how strongly something is drawn: what a node inherits from its ancestors.
struct Placement {
  Transform transform;
  double alpha = 1;
};

// A picture as triangles in content units, back to front, in as few batches as their textures
// allow. Making one needs no window. Upright rectangles of plain colour laid one over another,
// such as a panel and the shade over it, are cut into pieces that each colour once.
class DrawList {
 public:
  // The colour has its alpha multiplied in. Light is added by giving it an alpha of 0, so normal
  // and additive drawing share one blend mode and one batch.
  struct Vertex {
    float x, y;
    std::array<uint8_t, 4> color;
    float u, v;
  };
  struct Batch {
    std::shared_ptr<Texture> texture;  // Null for plain colour.
    Rect clip;
    // Bounds all that the batch can colour: its triangles, less the clear parts of its texture.
    Rect reach;
    size_t first;
    size_t count;
  };

  // An upright rectangle that a batch fills at full strength, which hides whatever lies behind
  // it if the batch has no texture or an opaque one.
  struct Cover {
    size_t batch;
    Rect area;
  };

  static constexpr Rect kWholeTexture{0, 0, 1, 1};

  explicit DrawList(const Rect& screen) : clip_(screen) {}

  // Skipped when it lies wholly outside the clip. `source` is in fractions of the texture.
  void AddQuad(const Placement& placement, const Rect& box, const Fill& fill,
               const std::shared_ptr<Texture>& texture = nullptr,
               const Rect& source = kWholeTexture, Blend blend = Blend::kNormal);
  void AddTriangle(const Placement& placement, const std::array<Vec2, 3>& corners,
                   const std::array<Color, 3>& colors);
  void Append(const Placement& placement, const DrawList& other);

  const Rect& clip() const { return clip_; }
  void set_clip(const Rect& clip) { clip_ = clip; }

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  // In the order of their batches.
  const std::vector<Cover>& covers() const { return covers_; }

 private:
  // An upright rectangle of plain colour, with its colour at each corner, alpha multiplied in:
  // top left, top right, bottom right and bottom left.
  struct Piece {
    Rect area;
    std::array<std::array<double, 4>, 4> corners;
  };

  void Extend(const std::shared_ptr<Texture>& texture, size_t count, const Rect& reach);
  // Lays the piece over those of the last batch, or begins a batch with it. Returns whether it
  // could; one that cannot is drawn as a quad of its own.
  bool Fold(const Piece& piece);
  // Draws the pieces anew, as the whole of the last batch.
  void DrawPieces();

  Rect clip_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Cover> covers_;
  // While the last batch holds nothing but pieces, none over another, those pieces.
  std::vector<Piece> pieces_;
};

}  // namespace platform
