/*
 * Runs the main menu, from setting up a new game to leaving for another screen. The constructor
 * proposes a game number and wires the labels, title and buttons to the methods below; taps come
 * in through Press. Most ways out set leaving_, play an animation or wait, and change the scene in
 * a callback, so leaving_ is what stops a second tap from starting another exit meanwhile. Play
 * also writes the game to the database before the wait, which fixes the number from then on.
 */
#include "screens/main_menu_scene.h"

#include <utility>

#include "core/charsets.h"
#include "platform/display/tween.h"
#include "screens/game_number.h"
#include "screens/menu_background.h"
#include "ui/device_events.h"
#include "ui/random_colors.h"

namespace quillomar {
namespace {

// At 60 frames a second, 180 frames make a new gradient every 3 seconds.
constexpr int kFramesPerGradient = 180;
constexpr int kBrightestLabel = 254;
constexpr double kStartDelayMs = 500;

}  // namespace

MainMenuScene::MainMenuScene(Shared& shared)
    : Scene(shared.engine.stage),
      shared_(shared),
      set_up_at_(shared.engine.calendar()),
      pulse_(scope()),
      background_(view().Add<Group>()),
      number_(scope(), view(), shared, shared.game.GameSeed.text),
      player_(scope(), view(), shared, shared.settings.CurrentPlayer),
      buttons_(scope(), view(), pulse_, shared.screen.btnSize, shared.switches, shared.flags),
      switches_(scope(), view(), shared, pulse_),
      title_(scope(), view(), shared.screen, shared.engine.random) {
  // The number label was built in the initialiser list, before this seed was set, so it needs the
  // Refresh below to show the proposed number.
  shared.game.GameSeed = ProposedGameNumber(set_up_at_);
  shared.game.SetUpNewGame(set_up_at_);
  number_.Refresh();

  AddMenuBackground(scope(), *background_, shared.screen, shared.engine.random);
  RecolourLabels();
  LayOut();

  number_.confirmed = [this](const std::string& text) { ChooseNumber(TypedGameNumber(text)); };
  // The title calls this on every frame while held, so the number keeps reshuffling until the
  // finger lifts.
  title_.while_held = [this] { ChooseNumber(ShuffledGameNumber(shared_.engine.random)); };
  player_.confirmed = [this](const std::string& name) { Rename(name); };
  buttons_.tapped = [this](MenuButton button) { Press(button); };
  OnTurn(scope(), shared.engine.input, [this] { LayOut(); });
}

void MainMenuScene::Enter() {
  platform::Engine& engine = shared_.engine;
  if (shared_.switches.ShowAds) engine.adverts.ShowBanner();
  shared_.settings.PreviousGameLanguage = shared_.language();
  SwapForeignFont(engine.stage.charsets(), engine.resources, shared_.language());
  title_.ReleaseLogo();
  scope().EachFrame([this] {
    // The constructor has coloured the labels once, so the first change here comes at frame 180,
    // the next at 360.
    if (++frames_ % kFramesPerGradient == 0) RecolourLabels();
  });
}

void MainMenuScene::Press(MenuButton button) {
  if (leaving_) return;
  switch (button) {
    case MenuButton::kPlay:
      return Play();
    case MenuButton::kHelp:
      return OpenHelp();
    case MenuButton::kStatistics:
      return SpinAwayTo(button, "statisticstoday", Effect::kNone);
    case MenuButton::kLeaderboard:
      Click(channel::kButton);
      // There is no spin to wait for, so the scene changes at once.
      return GoTo("leaderboardbesttoday");
    case MenuButton::kMultiplayer:
      return SpinAwayTo(button, "multiplayerscreen");
    case MenuButton::kGameCenter:
      return OpenNetwork(button, Network::kGameCenter, kGameCenterOptIn, "gamecenter");
    case MenuButton::kOpenFeint:
      return OpenNetwork(button, Network::kOpenFeint, kOpenFeintOptIn, "openfeintscreen");
    case MenuButton::kPapaya:
      return OpenNetwork(button, Network::kPapaya, kPapayaOptIn, "papaya");
    case MenuButton::kFacebook:
      if (!shared_.switches.SocialSupport) return;
      // Facebook has no scene to open from here; the tap leads to the opt-in question and no
      // further.
      return AskOptIn(scope(), shared_.engine.alerts, shared_.settings, kFacebookOptIn);
    case MenuButton::kExit:
      return SpinAway(button, channel::kExit, [this] { shared_.engine.RequestExit(); });
  }
}

void MainMenuScene::LayOut() {
  // Built afresh each time, because the places depend on the current screen size and on a setting
  // that can change.
  const MenuLayout layout(shared_.screen, shared_.switches, shared_.flags,
                          shared_.settings.UseOpenFeint);
  buttons_.LayOut(layout);
  switches_.MoveTo(layout.sound, layout.music);
  number_.LayOut(layout.number);
  player_.LayOut(layout.player);
  title_.LayOut();
}

void MainMenuScene::RecolourLabels() {
  // One gradient serves both labels, so that they match.
  const Fill gradient = RandomGradient(shared_.engine.random, kBrightestLabel);
  number_.SetFill(gradient);
  player_.SetFill(gradient);
}

void MainMenuScene::ChooseNumber(const GameNumber& number) {
  // Both seeds change together, so OriginalSeed holds the number chosen before play begins.
  shared_.game.GameSeed = shared_.game.OriginalSeed = number;
  number_.Refresh();
}

void MainMenuScene::Rename(const std::string& name) {
  shared_.settings.CurrentPlayer = shared_.settings.SettingCurrentPlayer = name;
  shared_.settings.SaveSettings();
}

void MainMenuScene::Play() {
  leaving_ = true;
  buttons_.Hide();
  switches_.Hide();
  // The number that goes into the row must be the one that is dealt, so nothing may change it now.
  number_.Hide();
  player_.Hide();
  // Hiding the labels is not enough: a finger still on the title would go on shuffling the number
  // on every frame.
  title_.Lock();
  shared_.engine.audio.Play(channel::kScreen, shared_.sounds.Snd_StartButton);
  shared_.db.AddGame(shared_.game, shared_.language(), set_up_at_);
  shared_.game.language_to_choose = shared_.switches.LanguageSupport;
  // Belongs to the scene's scope. leaving_ is already set, so no button can interfere during the
  // half second.
  scope().After(kStartDelayMs, [this] { StartGame(); });
}

void MainMenuScene::StartGame() {
  shared_.game.BeginGame();
  GoTo(shared_.switches.LanguageSupport ? "languagescreen" : "loading");
}

void MainMenuScene::OpenHelp() {
  leaving_ = true;
  Click(channel::kHelp);
  const Handle<Node> picture = buttons_[MenuButton::kHelp];
  // A full turn ends at the angle it began with, so only the scale, shrunk to a tenth, has to be
  // put back before the scene changes.
  Animate(scope(), picture, {.ms = kSpinMs, .rotation = picture->rotation + 360, .scale = 0.1},
          [this, picture] {
            picture->SetScale(1);
            GoTo("helpscreen");
          });
}

// `opt_in.chosen` points to a member of the settings, which lets one method serve three networks.
// A player who has opted in goes straight to the scene. Otherwise the question comes first, and
// leaving_ stays false, so that after a no the menu still works. After a yes the sign-in starts,
// and the scene opens except for Papaya, where the player stays on the menu.
void MainMenuScene::OpenNetwork(MenuButton button, Network network, const OptIn& opt_in,
                                const char* scene) {
  if (shared_.settings.*opt_in.chosen) return SpinAwayTo(button, scene);
  AskOptIn(scope(), shared_.engine.alerts, shared_.settings, opt_in,
           [this, network, scene](bool yes) {
             if (!yes) return;
             shared_.networks.SignIn(network);
             if (network != Network::kPapaya) GoTo(scene);
           });
}

// leaving_ is set before the animation starts, so taps during the spin are ignored. `then` holds
// what is to follow it.
void MainMenuScene::SpinAway(MenuButton button, int click_channel, std::function<void()> then) {
  leaving_ = true;
  Click(click_channel);
  SpinOut(scope(), buttons_[button], std::move(then));
}

void MainMenuScene::SpinAwayTo(MenuButton button, const char* scene, Effect effect) {
  SpinAway(button, channel::kButton, [this, button, scene, effect] {
    buttons_[button]->Show();
    GoTo(scene, effect);
  });
}

void MainMenuScene::Click(int click_channel) {
  shared_.engine.audio.Play(click_channel, shared_.sounds.Snd_clockhit);
}

void MainMenuScene::GoTo(const char* scene, Effect effect) {
  shared_.engine.scenes.GoTo(scene, effect);
}

}  // namespace quillomar
