#pragma once

#include <functional>
#include <string>

#include "core/settings.h"
#include "platform/native/alerts.h"

namespace quillomar {

// An outside service that the game uses only if the player agrees.
struct OptIn {
  const char* name;
  bool Settings::*chosen;
  std::string StoredSettings::*stored;
};

inline constexpr OptIn kGameCenterOptIn{"Game Center", &Settings::UseGameCenter,
                                        &Settings::SettingUseGameCenter};
inline constexpr OptIn kOpenFeintOptIn{"Openfeint", &Settings::UseOpenFeint,
                                       &Settings::SettingUseOpenFeint};
inline constexpr OptIn kPapayaOptIn{"Papaya", &Settings::UsePapaya, &Settings::SettingUsePapaya};
inline constexpr OptIn kFacebookOptIn{"Facebook", &Settings::UseFaceBook,
                                      &Settings::SettingUseFaceBook};

// Asks whether to use the service, saves the answer and then passes it on.
void AskOptIn(const Scope& scope, platform::Alerts& alerts, Settings& settings, const OptIn& opt_in,
              std::function<void(bool yes)> answered = {});

}  // namespace quillomar
