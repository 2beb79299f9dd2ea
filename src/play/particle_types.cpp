/*
 * Particle descriptions are built here as plain values, with fields left out keeping
 * ParticleType's defaults. Some start as a copy of another type and change a few fields, so an
 * edit to Stars1 also reaches Stars2 and Cloud, and one to Sparks also reaches SparkTrail.
 */
#include "play/particle_types.h"

namespace quillomar::particles {
namespace {

constexpr double kAnyDirection = 360;
constexpr platform::Blend kAdd = platform::Blend::kAdd;

}  // namespace

ParticleType Stars1() {
  return {.image = "stars1.png",
          .size = 96,
          .life_ms = 5000,
          .speed = {100},
          .direction_spread = kAnyDirection,
          .alpha = {{0}, 2, -0.7, 1250},
          .scale = {{0.15, 0.15}, 2},
          .random_rotation = true,
          .color_change = 50.0 / 255,
          .blend = kAdd};
}

ParticleType Stars2() {
  ParticleType type = Stars1();
  type.image = "stars2.png";
  type.size = 128;
  type.speed = {75};
  return type;
}

// Through Stars2 this keeps the size of 128, the speed of 75, and the life, scale, random rotation
// and additive blend of Stars1.
ParticleType Cloud() {
  ParticleType type = Stars2();
  type.image = "cloud.png";
  type.alpha = {{0}, 0.3, -0.2, 2500};
  type.color = platform::Color::Bytes(115, 100, 125);
  // Cancels the variation of 50/255 inherited from Stars1, so that the colour set above holds.
  type.color_change = 0;
  return type;
}

ParticleType Fire() {
  return {.image = "flame.png",
          .size = 128,
          .life_ms = 2000,
          .speed = {0, 25},
          .speed_change = 1,
          .direction_spread = kAnyDirection,
          .alpha = {{0.1}, 3, -1.5, 500},
          .scale = {{0.05, 0.5}, 0.5, -0.75, 1500},
          .random_rotation = true,
          .turning = 30,
          .weight = -0.02,
          .blend = kAdd};
}

// A positive weight pulls against the bounce here, while Fire and Smoke have small negative
// weights.
ParticleType Sparks() {
  return {.image = "spark.png",
          .size = 8,
          .life_ms = 1000,
          .speed = {150, 150},
          .speed_change = 1,
          .direction_spread = 90,
          .alpha = {{1}, 3, -1, 250},
          .scale = {{1, 0.5}, 0, -1, 1},
          .random_rotation = true,
          .turning = 30,
          .weight = 0.8,
          .bounces = true,
          .blend = kAdd};
}

// Against Sparks this lives three times as long, spreads over 15 degrees instead of 90 and has an
// eighth of the weight; it still bounces.
ParticleType SparkTrail() {
  ParticleType type = Sparks();
  type.life_ms = 3000;
  type.direction_spread = 15;
  type.alpha.out = -3;
  type.weight = 0.1;
  return type;
}

// No blend is given, so unlike the other types this one takes ParticleType's default instead of
// adding.
ParticleType Smoke() {
  return {.image = "smoke2.png",
          .size = 128,
          .life_ms = 3000,
          .speed = {100, 100},
          .speed_change = -1.5,
          .direction_spread = kAnyDirection,
          .alpha = {{0.1}, 1.25, -0.5, 500},
          .scale = {{0.1, 0.5}, 0.2, -0.01, 1500},
          .random_rotation = true,
          .turning = 20,
          .weight = -0.03,
          .vertical_reference = 16};
}

ParticleType FairyDust() {
  return {.image = "colored_stars.png",
          .size = 128,
          .life_ms = 4000,
          .speed = {50, 25},
          .direction_spread = 45,
          .alpha = {{0, 0.25}, 2, -1, 3000},
          .scale = {{0.01, 0.25}, 0.25},
          .random_rotation = true,
          .turning = 90,
          .weight = 0.2,
          .blend = kAdd};
}

}  // namespace quillomar::particles
