#pragma once

#include <optional>

#include "core/device_profiles.h"
#include "platform/display/shapes.h"
#include "platform/loop/random.h"
#include "platform/physics/world.h"

namespace quillomar {

// The two side walls and the floor that a net raises, so that falling objects pile up.
class NetWalls {
 public:
  NetWalls(Group& layer, platform::World& world, const Screen& screen);

  bool up() const { return WallsUp; }
  void Raise();
  void Drop();
  void Layout();
  // Called every frame, which makes them shimmer.
  void Recolor(platform::Random& random);

 private:
  struct Wall {
    Handle<Rectangle> picture;
    std::optional<platform::Body> body;
  };

  void MakeSolid();

  platform::World& world_;
  const Screen& screen_;
  Wall wallLeft;
  Wall wallRight;
  Wall wallFloor;
  bool WallsUp = false;
};

}  // namespace quillomar
