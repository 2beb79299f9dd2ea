/*
 * Each function returns a new description by value, so a caller can alter its copy without
 * affecting later ones.
 */
#pragma once

#include "platform/display/particles.h"

// The game screen's particles.

namespace quillomar::particles {

using platform::ParticleType;

ParticleType Stars1();
ParticleType Stars2();
ParticleType Cloud();
ParticleType Fire();
ParticleType Sparks();
ParticleType SparkTrail();
ParticleType Smoke();
ParticleType FairyDust();

}  // namespace quillomar::particles
