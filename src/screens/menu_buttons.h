#pragma once

#include <functional>
#include <map>

#include "core/device_profiles.h"
#include "core/launch_settings.h"
#include "screens/menu_layout.h"
#include "ui/pulse.h"

namespace quillomar {

enum class MenuButton {
  kPlay,
  kHelp,
  kStatistics,
  kLeaderboard,
  kGameCenter,
  kMultiplayer,
  // These four are built hidden, and nothing shows them at present.
  kFacebook,
  kOpenFeint,
  kPapaya,
  kExit,
};

// The main menu's buttons, of which it shows those that the build and the device can use.
class MenuButtons {
 public:
  MenuButtons(Scope& scope, Group& parent, Pulse& pulse, double btnSize,
              const BuildSwitches& switches, const PlatformFlags& flags);
  MenuButtons(const MenuButtons&) = delete;
  MenuButtons& operator=(const MenuButtons&) = delete;

  std::function<void(MenuButton)> tapped;

  const Handle<Node>& operator[](MenuButton button) const { return pictures_.at(button); }
  void LayOut(const MenuLayout& layout);
  void Hide();

 private:
  std::map<MenuButton, Handle<Node>> pictures_;
};

}  // namespace quillomar
