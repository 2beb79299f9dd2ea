#pragma once

#include "core/device_profiles.h"
#include "platform/engine.h"

namespace quillomar {

// Lays a frame-rate meter and the facts of the device over every screen, for the rest of the run.
void ShowDevelopmentOverlay(platform::Engine& engine, const Screen& screen);

}  // namespace quillomar
