/*
 * Builds the main menu's buttons from one table that gives the picture, place, size and behaviour
 * of each. The constructor makes a picture for every row, wires its pulse and taps, then hides
 * what the build or device cannot use. LayOut and Hide go over hidden buttons as well, so a button
 * shown later is already in place.
 */
#include "screens/menu_buttons.h"

#include "platform/display/image.h"

namespace quillomar {
namespace {

using enum MenuButton;

constexpr double kSmall = 1 / 1.4;

struct ButtonLook {
  MenuButton button;
  const char* picture;
  // A pointer to a member rather than a position, so that LayOut can read the same place from each
  // new layout.
  Vec2 MenuLayout::*place;
  // In button sizes.
  double size = 1;
  bool pulses = true;
  bool takes_taps = true;
};

// Every MenuButton needs a row, since pictures_.at throws for one without. Some rows share a
// place, such as kLeaderboard and kFacebook, so their pictures would overlap if shown together.
constexpr ButtonLook kButtons[] = {
    {kPlay, "play.png", &MenuLayout::play},
    {kHelp, "btnhelp.png", &MenuLayout::help},
    {kStatistics, "options.png", &MenuLayout::statistics},
    {kLeaderboard, "btnleaderboard.png", &MenuLayout::leaderboard},
    {kGameCenter, "btngamecenter.png", &MenuLayout::network},
    {kMultiplayer, "btnMultiplayer.png", &MenuLayout::multiplayer},
    {kFacebook, "btnfacebook.png", &MenuLayout::leaderboard},
    {kOpenFeint, "btnopenfeint.png", &MenuLayout::network, kSmall},
    {.button = kPapaya,
     .picture = "btnpapaya.png",
     .place = &MenuLayout::network,
     .size = kSmall,
     .pulses = false,
     .takes_taps = false},
    {.button = kExit, .picture = "exit.png", .place = &MenuLayout::exit, .pulses = false},
};

}  // namespace

MenuButtons::MenuButtons(Scope& scope, Group& parent, Pulse& pulse, double btnSize,
                         const BuildSwitches& switches, const PlatformFlags& flags) {
  for (const ButtonLook& look : kButtons) {
    const Handle<Node> picture = parent.Add<Image>(look.picture, look.size * btnSize);
    pictures_[look.button] = picture;
    if (look.pulses) pulse.Add(picture);
    // The table is static, so the reference to its row stays valid. `tapped` is read at the tap,
    // which lets the owner assign it after construction; it must be set by then, as an empty
    // std::function throws.
    if (look.takes_taps) scope.Listen(picture->tapped, [this, &look] { tapped(look.button); });
  }
  pictures_[kLeaderboard]->Show(switches.SocialSupport);
  pictures_[kGameCenter]->Show(switches.SocialSupport && flags.isApple);
  pictures_[kMultiplayer]->Show(switches.MultiplayerVersion);
  for (const MenuButton dormant : {kFacebook, kOpenFeint, kPapaya, kExit}) {
    pictures_[dormant]->Hide();
  }
}

void MenuButtons::LayOut(const MenuLayout& layout) {
  for (const ButtonLook& look : kButtons) pictures_[look.button]->position = layout.*look.place;
}

void MenuButtons::Hide() {
  for (const auto& [button, picture] : pictures_) picture->Hide();
}

}  // namespace quillomar
