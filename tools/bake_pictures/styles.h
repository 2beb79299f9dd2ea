#pragma once

#include <string_view>

#include "bake_pictures/noise.h"
#include "bake_pictures/painting.h"

namespace quillomar {

// What tells one picture from another of the same style.
struct Recipe {
  Noise noise;
  Light deep;    // The shadows.
  Light body;    // Most of the picture.
  Light accent;  // The highlights.
};

// The painter of a named style, such as "aurora". Throws when there is no such style.
Painter MakePainter(std::string_view style, const Recipe& recipe);

}  // namespace quillomar
