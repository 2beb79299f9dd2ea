/*
 * Three rectangles, one at either side and one below, have static physics bodies while the walls
 * are up; dropping the walls destroys the bodies and hides the pictures. The bodies are built from
 * the pictures, so the pictures must be placed before they are made solid.
 */
#include "play/net_walls.h"

#include "ui/random_colors.h"

namespace quillomar {
namespace {

constexpr double kThickness = 10;
constexpr platform::BodyOptions kSolid{platform::BodyOptions::Type::kStatic,
                                       {.density = 5, .friction = 0.5, .bounce = 0.3}};

}  // namespace

// The side pictures get no size here, so Layout must run before the first Raise.
NetWalls::NetWalls(Group& layer, platform::World& world, const Screen& screen)
    : world_(world),
      screen_(screen),
      wallLeft{layer.Add<Rectangle>()},
      wallRight{layer.Add<Rectangle>()},
      wallFloor{layer.Add<Rectangle>(Vec2{2 * screen.screenW, kThickness})} {
  Drop();
}

void NetWalls::Raise() {
  if (WallsUp) return;
  WallsUp = true;
  MakeSolid();
}

void NetWalls::Drop() {
  WallsUp = false;
  for (Wall* wall : {&wallLeft, &wallRight, &wallFloor}) {
    wall->body.reset();
    wall->picture->Hide();
  }
}

void NetWalls::Layout() {
  // The floor lies above the strip that holds the word and its buttons.
  const double floor = screen_.screenH - screen_.btnSize;
  wallLeft.picture->Place({0, 0, kThickness, floor});
  wallRight.picture->Place({screen_.screenW - kThickness, 0, kThickness, floor});
  wallFloor.picture->position = {screen_.screenW / 2, floor};
  // Standing walls need new bodies at the new places; dropped ones get theirs at the next Raise.
  if (WallsUp) MakeSolid();
}

void NetWalls::Recolor(platform::Random& random) {
  wallLeft.picture->fill = wallRight.picture->fill = RandomGradient(random);
  wallFloor.picture->fill = RandomGradient(random);
}

void NetWalls::MakeSolid() {
  for (Wall* wall : {&wallLeft, &wallRight, &wallFloor}) {
    wall->body.emplace(world_, wall->picture, kSolid);
    wall->picture->Show();
  }
}

}  // namespace quillomar
