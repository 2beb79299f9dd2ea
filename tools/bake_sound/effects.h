#pragma once

#include <string>
#include <vector>

#include "bake_sound/clip.h"

namespace quillomar {

struct Effect {
  std::string file;
  Clip clip;
};

// Plays and masters all of the game's sound effects. The pitched ones share the key of C major,
// so that they agree when they overlap.
std::vector<Effect> MakeEffects();

}  // namespace quillomar
