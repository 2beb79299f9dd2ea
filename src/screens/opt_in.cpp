/*
 * Puts a Yes/No question about one outside service to the player and writes the answer to both
 * settings that the service's OptIn points at.
 */
#include "screens/opt_in.h"

#include <fmt/core.h>

#include <utility>

namespace quillomar {

void AskOptIn(const Scope& scope, platform::Alerts& alerts, Settings& settings, const OptIn& opt_in,
              std::function<void(bool yes)> answered) {
  // The alert's callback holds settings by reference, so they must outlive it, but copies opt_in.
  alerts.Show(scope,
              {.title = fmt::format("Use {}?", opt_in.name),
               .message = fmt::format("Do you want to use {}?", opt_in.name),
               .buttons = {"Yes", "No"}},
              [&settings, opt_in, answered = std::move(answered)](size_t button) {
                const bool yes = button == 0;
                settings.*opt_in.chosen = yes;
                settings.*opt_in.stored = SwitchText(yes);
                settings.SaveSettings();
                if (answered) answered(yes);
              });
}

}  // namespace quillomar
