#pragma once

#include "core/platform_names.h"
#include "platform/loop/random.h"

namespace quillomar {

// Each component is a whole number from 1 to `brightest`, out of 255.
inline Color RandomColor(platform::Random& random, int brightest = 255) {
  const int red = random.Between(1, brightest);
  const int green = random.Between(1, brightest);
  return Color::Bytes(red, green, random.Between(1, brightest));
}

// From one random colour at the bottom to another at the top.
inline Fill RandomGradient(platform::Random& random, int brightest = 255) {
  return {RandomColor(random, brightest), RandomColor(random, brightest), Fill::Direction::kUp};
}

}  // namespace quillomar
