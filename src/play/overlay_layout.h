#pragma once

#include "core/device_profiles.h"

namespace quillomar {

// Where the pause overlay's panel and controls stand: three columns of four rows in portrait,
// four columns of three in landscape, above a bottom row.
struct OverlayLayout {
  explicit OverlayLayout(const Screen& screen);

  Rect panel;
  Vec2 previous_track, pause_track, next_track;
  Vec2 loop, music_up, music_down;
  Vec2 shuffle, effects_up, effects_down;
  Vec2 home, letter_preview, rotate_background, suggest_word;
  Vec2 look_up, email, starfield, facebook, resume;
};

// Where a definition is shown: below the marquee, and above the strip of buttons.
Rect PageFrame(const Screen& screen, bool below_advert);

}  // namespace quillomar
