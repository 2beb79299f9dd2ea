/*
 * Plays brief particle and picture effects in one layer. The constructor builds long-lived
 * emitters once, and the calls for stars and explosions move and restart them, while rings, coins
 * and clocks are new images that are removed when their animation ends. Coins and clocks share one
 * flight routine.
 */
#include "play/effects.h"

#include "platform/display/image.h"
#include "play/particle_types.h"

namespace quillomar {

Effects::Effects(Scope& scope, Group& layer, const Screen& screen, uint64_t seed)
    : scope_(scope), layer_(layer), screen_(screen), seeds_(seed) {
  const Vec2 ground{screen.screenW / 2, screen.screenH - 20};
  StarsEmitter = AddEmitter(screen.centre());
  StarsEmitter->Attach(particles::FairyDust(), 15, 1000);
  // The smoke first, so that the fire is seen in front of it.
  GroundEmitter1 = AddEmitter(ground);
  GroundEmitter1->Attach(particles::Smoke(), 30, 200);
  GroundEmitter1->Attach(particles::Fire(), 4, 500);
  GroundEmitter1->Attach(particles::Sparks(), 30, 200);
  GroundEmitter2 = AddEmitter(ground);
  BombSparksEmitter = AddEmitter(ground);
  BombSparksEmitter->Attach(particles::SparkTrail(), 30, 200);
}

Handle<platform::Emitter> Effects::AddEmitter(Vec2 position) {
  // Each emitter draws its own seed, so the order of these calls decides which emitter gets which.
  const auto emitter = layer_.Add<platform::Emitter>(scope_, seeds_.Next());
  emitter->position = position;
  emitter->SetScale(screen_.ResScale == "Small" ? 1 : 3);
  return emitter;
}

void Effects::Ring(Vec2 point, bool hit) {
  const auto ring = layer_.Add<Image>(hit ? "ring.png" : "ringmiss.png", screen_.btnSize / 2);
  ring->position = point;
  ring->SetScale(0.1);
  AnimateAndRemove(scope_, ring, {.ms = 500, .scale = hit ? 3 : 2});
}

void Effects::Stars(Vec2 score_position) {
  // An earlier flight could still be moving and fading the emitter, so it is cancelled before the
  // emitter is put back at the centre for a new burst.
  stars_flight_.Cancel();
  StarsEmitter->Show();
  StarsEmitter->position = screen_.centre();
  StarsEmitter->Start();
  stars_flight_ =
      Animate(scope_, StarsEmitter, {.ms = 3000, .position = score_position, .alpha = 0});
}

void Effects::Coins(Vec2 from, int count) {
  // The start point is captured by value because coins leave after this call has returned.
  const auto send_coin = [this, from] { Fly("coin.png", from, {0, 0}); };
  scope_.Every(100, send_coin, count);
}

void Effects::FlyClock(Vec2 from, double end_rotation) {
  Fly("time.png", from, {screen_.screenW - screen_.btnSize, 0}, end_rotation);
}

void Effects::Explosion(Vec2 centre) {
  // The one emitter is shared, so a second explosion moves it.
  GroundEmitter1->position = centre + Vec2{0, 40};
  GroundEmitter1->Start();
}

void Effects::Fly(const char* picture, Vec2 from, Vec2 to, double end_rotation) {
  const auto image = layer_.Add<Image>(picture, screen_.btnSize);
  image->position = from;
  AnimateAndRemove(scope_, image,
                   {.ms = 1000,
                    .position = to,
                    .rotation = end_rotation,
                    .alpha = 0,
                    .easing = platform::Easing::kOutQuad});
}

}  // namespace quillomar
