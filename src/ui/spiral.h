#pragma once

#include <string>

#include "core/device_profiles.h"
#include "core/platform_names.h"

namespace quillomar {

inline constexpr char kSpiralPicture[] = "bgSpiral.png";

// A large, faint picture that swings to and fro and glimmers for as long as `scope` lasts. It
// keeps to the centre of the screen by itself.
Handle<Image> AddSpiral(Scope& scope, Group& parent, const Screen& screen,
                        const std::string& picture = kSpiralPicture);

}  // namespace quillomar
