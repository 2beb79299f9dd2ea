#pragma once

#include <vector>

#include "core/platform_names.h"
#include "platform/display/node.h"

namespace quillomar {

// A ring of tiles along the edges of the screen, around which a light runs with a fading trail.
class RingLight {
 public:
  // Replaces the ring with a dark one for a screen of this size, in front of the rest of `parent`.
  void TileBG(Group& parent, Vec2 screen);
  void removeBG();

  // Moves the light on by one tile.
  void Advance();

 private:
  Handle<Group> ring_;
  std::vector<Handle<Image>> tiles_;
  size_t head_ = 0;
};

}  // namespace quillomar
