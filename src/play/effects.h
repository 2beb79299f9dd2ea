#pragma once

#include "core/device_profiles.h"
#include "platform/display/particles.h"
#include "platform/display/tween.h"

namespace quillomar {

// The short-lived things that answer a touch: rings, stars, coins, flying clocks and explosions.
// They run on through a pause.
class Effects {
 public:
  Effects(Scope& scope, Group& layer, const Screen& screen, uint64_t seed);
  Effects(const Effects&) = delete;
  Effects& operator=(const Effects&) = delete;

  void Ring(Vec2 point, bool hit);
  // A burst in the middle of the screen that drifts to the score.
  void Stars(Vec2 score_position);
  // To the score, one every tenth of a second.
  void Coins(Vec2 from, int count);
  // To the remaining time.
  void FlyClock(Vec2 from, double end_rotation = 0);
  void Explosion(Vec2 centre);

 private:
  Handle<platform::Emitter> AddEmitter(Vec2 position);
  void Fly(const char* picture, Vec2 from, Vec2 to, double end_rotation = 0);

  Scope& scope_;
  Group& layer_;
  const Screen& screen_;
  platform::Random seeds_;
  Handle<platform::Emitter> StarsEmitter;
  Handle<platform::Emitter> GroundEmitter1;
  // Neither of these two is ever started.
  Handle<platform::Emitter> GroundEmitter2;
  Handle<platform::Emitter> BombSparksEmitter;
  Task stars_flight_;
};

}  // namespace quillomar
