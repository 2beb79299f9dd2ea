/*
 * Lets a crate fall onto a fixed floor, with the engine's frames moving the world on, and checks
 * distance, pausing, rest and the loss of bodies in the middle of a collision.
 */
#include "platform/engine_test.h"
#include "platform/physics/world.h"

namespace platform {
namespace {

class PhysicsTest : public EngineTest {
 protected:
  World world_{scope_, {0, 2}};
  Handle<Node> crate_ = AddBox({100, -50, 100, 100});
  std::optional<Body> crate_body_{std::in_place, world_, crate_, BodyOptions{}};
  std::optional<Body> floor_{std::in_place, world_, AddBox({0, 500, 640, 10}),
                             BodyOptions{BodyOptions::Type::kStatic}};
};

TEST_F(PhysicsTest, ABodyFallsInMetresComesToRestAndFallsOnWhenItsFloorGoes) {
  Wait(1000);
  world_.SetPaused(true);
  Wait(1000);
  world_.SetPaused(false);
  Wait(1000);
  // With a gravity of 2, two seconds of fall make 2 * 2² / 2 = 4 metres. The paused second must
  // not count, or it would be 9.
  EXPECT_NEAR(crate_->position.y, 4 * World::kUnitsPerMetre, 1.5);

  Wait(10000);
  // The position is the crate's centre, half its height of 100 above the floor's top at 500.
  EXPECT_NEAR(crate_->position.y, 450, 1);
  floor_.reset();
  Wait(1000);
  EXPECT_GT(crate_->position.y, 470);
}

TEST_F(PhysicsTest, ACollisionListenerMayDestroyBothBodies) {
  int heard = 0;
  for (Body* body : {&*crate_body_, &*floor_}) {
    scope_.Listen(body->collision_began, [&](Body&) {
      ++heard;
      // Destroys the very body whose signal is calling, and the other one too, whose listener must
      // then stay silent.
      crate_body_.reset();
      floor_.reset();
    });
  }
  Wait(6000);
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace platform
