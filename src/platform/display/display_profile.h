#pragma once

#include <optional>

#include "platform/display/geometry.h"

namespace platform {

// How the content area is laid on the screen. It is always centred.
enum class ScalingMode {
  kStretch,    // Each axis on its own.
  kEvenFill,   // Covers the screen; what does not fit lies outside it.
  kLetterbox,  // Fits inside the screen.
  kNone,       // A content unit is a pixel.
};

struct DisplayProfile {
  // Held upright. Without one, the screen's own pixels are the content units.
  std::optional<Vec2> content_size;
  ScalingMode scaling = ScalingMode::kEvenFill;
  int frame_rate = 60;
  // In Hz. Without one, the platform chooses.
  std::optional<int> audio_rate;
  bool anti_aliasing = true;
};

// Where the content area comes to lie on a screen.
Rect LayContent(Vec2 content, const Rect& screen, ScalingMode mode);

}  // namespace platform
