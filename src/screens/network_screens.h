#pragma once

#include "core/networks.h"
#include "platform/loop/scene.h"
#include "screens/opt_in.h"

namespace quillomar {

// What sets one game network's screen apart from the others.
struct NetworkScreen {
  Network network;
  OptIn opt_in;

  const char* felt;
  // Otherwise one copy of the felt is stretched over the screen.
  bool tiled = true;
  const char* bar = "wowpapbg.png";
  // Null if the screen has no opt-out button. The size is in button sizes.
  const char* opt_out = nullptr;
  double opt_out_size = 1;
  bool has_dashboard = false;
  bool translated = false;
  bool pulses = false;
  // Looks at the device's orientation every frame, rather than waiting to hear of a turn.
  bool watches_orientation = false;

  Effect home_effect = Effect::kSlideRight;
  bool takes_back_key = false;
};

inline constexpr NetworkScreen kGameCenterScreen{
    .network = Network::kGameCenter,
    .opt_in = kGameCenterOptIn,
    .felt = "felt.jpg",
    .tiled = false,
    .bar = "woodbg.png",
    .opt_out = "btngamecenterNo.png",
    .translated = true,
    .pulses = true,
    .home_effect = Effect::kZoomOutIn,
};

inline constexpr NetworkScreen kOpenFeintScreen{
    .network = Network::kOpenFeint,
    .opt_in = kOpenFeintOptIn,
    .felt = "feltblue.jpg",
    .opt_out = "btnopenfeintNo.png",
    .opt_out_size = 0.8,
    .has_dashboard = true,
    .takes_back_key = true,
};

inline constexpr NetworkScreen kPapayaScreen{
    .network = Network::kPapaya,
    .opt_in = kPapayaOptIn,
    .felt = "feltorange.jpg",
    .watches_orientation = true,
};

}  // namespace quillomar
