#pragma once

#include <functional>

#include "core/platform_names.h"
#include "platform/input/input.h"

namespace quillomar {

// Calls `lay_out` whenever the device turns between portrait and landscape, and also at the first
// report of either. Lying flat is neither. Screens start listening as they are built, so that a
// turn during the change of scene is not missed.
void OnTurn(Scope& scope, platform::Input& input, std::function<void()> lay_out);

// Takes the presses of the back key, and leaves every other key to the system.
void OnBackKey(Scope& scope, platform::Input& input, std::function<void()> action);

}  // namespace quillomar
