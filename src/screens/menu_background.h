#pragma once

#include "core/device_profiles.h"
#include "platform/display/node.h"
#include "platform/loop/random.h"
#include "platform/loop/scope.h"

namespace quillomar {

// Adds one of the main menu's backgrounds, and over it a glowing copy. The two turn and wander
// about the middle of the screen at different rates for as long as `scope` lasts.
void AddMenuBackground(Scope& scope, Group& parent, const Screen& screen, platform::Random& random);

}  // namespace quillomar
