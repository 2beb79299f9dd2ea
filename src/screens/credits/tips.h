#pragma once

#include <array>

#include "core/launch_settings.h"
#include "platform/engine.h"

namespace quillomar {

struct TipTier {
  const char* picture;
  const char* carrier_name;
};

// In the order of kTipDollars.
inline constexpr std::array<TipTier, kTipDollars.size()> kTipTiers{{
    {"btnSmallTip.png", "Small Tip - Support Developer "},
    {"btnSmallTip3.png", "Tip - Support Developer "},
    {"btnSmallTip4.png", "Generous Tip - Support Developer "},
    {"btnSmallTip5.png", "Awesome Tip - Support Developer "},
    {"btnSmallTip6.png", "Amazing Tip - Support Developer "},
    {"btnSmallTip7.png", "Incredible Tip - Support Developer "},
    {"btnSmallTip8.png", "Extraordinary Tip - Support Developer "},
}};

// A tip unlocks nothing and is recorded nowhere; all that comes of one is alerts. They belong to
// the application, so that a store that answers after the player has moved on is still heard, and
// its transaction finished.

// Sets up the store that the device has, or says that there is none.
void ChooseStore(platform::Engine& engine);
// Asks for the payment in the device's own way, and thanks the player at once.
void SendTip(platform::Engine& engine, const ServiceSettings& services, size_t tier);

}  // namespace quillomar
