#pragma once

#include "core/shared.h"
#include "play/backdrop.h"
#include "play/banners.h"
#include "play/effects.h"
#include "play/falling_field.h"
#include "play/hud.h"
#include "play/look_up.h"
#include "play/pause_overlay.h"
#include "play/word_row.h"

namespace quillomar {

// Everything that the game screen shows, each view in its layer.
struct PlayViews {
  PlayViews(Scope& scope, Group& view, Shared& shared, const Level& level, Dealer& dealer);

  void SetUpGameScreenPlacements();

  // Back to front. Below an advert the marquee crosses the pause button, and must pass behind it.
  struct Layers {
    explicit Layers(Group& view);

    Group &backdrop, &field, &effects, &words, &hud, &overlay, &top, &pause_button;
  };

  Layers layers;
  Backdrop backdrop;
  FallingField field;
  Effects effects;
  WordRow word_row;
  Hud hud;
  Banners banners;
  PauseOverlay overlay;
  Marquee marquee;
  LookUp look_up;
};

}  // namespace quillomar
