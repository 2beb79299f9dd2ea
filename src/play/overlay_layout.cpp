/*
 * Positions are worked out afresh from the screen's size and btnSize, so a turn of the device just
 * needs a new OverlayLayout. The track, loop, shuffle and volume controls share one grid, whose
 * first two columns shift with the orientation; the other controls fill what is left.
 */
#include "play/overlay_layout.h"

namespace quillomar {

OverlayLayout::OverlayLayout(const Screen& screen) {
  const double button = screen.btnSize;
  const bool portrait = screen.portrait();
  // The panel ends 6 above the foot of the screen, so the bottom row stands on it.
  panel = {5, button / 2.2 - 6, screen.screenW - 10, screen.screenH - button / 2.2};

  const double left = panel.left + button / 1.7;
  const double centre = screen.screenW / 2;
  const double right = panel.right() - button / 1.7;
  // With a button of 110 the panel's top is 44 and row 0 is at about 109; row 1 is 165 further
  // down in portrait, 132 in landscape.
  const auto row = [&](int k) {
    return panel.top + button / 1.7 + k * (portrait ? 1.5 : 1.2) * button;
  };
  const double bottom = screen.screenH - button / 2;

  // In landscape the music console moves over to leave the left column free.
  const double first = portrait ? left : centre - button;
  const double second = portrait ? centre : centre + button;
  previous_track = {first, row(0)};
  pause_track = {second, row(0)};
  next_track = {right, row(0)};
  loop = {first, row(1)};
  music_up = {second, row(1)};
  music_down = {right, row(1)};
  shuffle = {first, row(2)};
  effects_up = {second, row(2)};
  effects_down = {right, row(2)};

  look_up = {button / 2, bottom};
  starfield = {centre, bottom};
  resume = {screen.screenW - button / 2, bottom};
  if (portrait) {
    home = {left, row(3)};
    letter_preview = {centre - button / 1.5, row(3)};
    rotate_background = {centre + button / 1.5, row(3)};
    suggest_word = {right, row(3)};
    email = {centre - button / 1.4, bottom};
    facebook = {centre + button / 1.4, bottom};
  } else {
    home = {left, row(0)};
    rotate_background = {left, row(1)};
    suggest_word = {left, row(2)};
    letter_preview = {2 * button, bottom};
    email = {centre, bottom};
    facebook = {centre + 1.8 * button, bottom};
  }
}

Rect PageFrame(const Screen& screen, bool below_advert) {
  const double button = screen.btnSize;
  return {0, button / (below_advert ? 1.4 : 2.6), screen.screenW,
          screen.screenH - button * (below_advert ? 1.6 : 1.32)};
}

}  // namespace quillomar
