/*
 * One scene for several game networks, with the differences read from kind_: pictures, network,
 * opt-in, and which buttons and keys it has. Enter builds the pictures, attaches the listeners and
 * then lays everything out, and LayOut runs again whenever the device turns. A tap on a big button
 * goes to Open, which checks that the network is available and passes the wanted view to ShowView,
 * at once or after a delay.
 */
#include "screens/network_scene.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/charsets.h"
#include "core/helpers.h"
#include "core/network_boards.h"
#include "core/phrases.h"
#include "platform/display/image.h"
#include "platform/text/bitmap_text.h"
#include "ui/device_events.h"

namespace quillomar {
namespace {

using View = NetworkScene::View;

constexpr Vec2 kTile{500, 500};
constexpr double kBarHeight = 44;
// Both the size the pictures are made at and the measure LayOut uses to work out how far they must
// shrink.
constexpr Vec2 kBigButton{500, 128};
// Keeps a label clear of the pictogram at its button's end.
constexpr double kWidestLabel = 335;
// OpenFeint and Papaya get a moment to come up before a view is asked of them.
constexpr double kViewDelayMs = 1000;

void ShowView(platform::GameNetwork& client, Network network, View view) {
  switch (view) {
    case View::kLeaderboards:
      // Game Center opens the best game board at this week's scores; the other networks are asked
      // for all-time scores.
      if (network != Network::kGameCenter) {
        return client.ShowLeaderboards(network, "", platform::TimeScope::kAllTime);
      }
      return client.ShowLeaderboards(network, kBestGameBoard.game_center_id,
                                     platform::TimeScope::kWeek);
    case View::kAchievements:
      return client.ShowAchievements(network);
    case View::kDashboard:
      return client.ShowDashboard(network);
  }
}

}  // namespace

NetworkScene::NetworkScene(Shared& shared, const NetworkScreen& kind)
    : Scene(shared.engine.stage), shared_(shared), kind_(kind), pulse_(scope()) {
  shared.engine.adverts.MakeWay(scope());
}

void NetworkScene::Enter() {
  // The order matters: Listen uses the pictures that Build adds, and LayOut places the labels too.
  Build();
  Listen();
  LayOut();
}

// Back to front: the bar and its shadow, the small buttons, the heading, the big buttons and their
// labels. The layout lays the felt behind them all.
void NetworkScene::Build() {
  const double btnSize = shared_.screen.btnSize;
  bar_ = view().Add<Image>(kind_.bar);
  shadow_ = view().Add<Image>("shadow.png");
  home_ = view().Add<Image>("btnHome.png", btnSize);
  // A kind without this picture gets no opt-out button, so opt_out_ is tested before it is used
  // for taps or placing.
  if (kind_.opt_out != nullptr) {
    opt_out_ = view().Add<Image>(kind_.opt_out, kind_.opt_out_size * btnSize);
  }
  heading_ = view().Add<Image>("picQuillomarHeading.png", Vec2{2 * btnSize, btnSize / 3});

  AddBigButton(View::kLeaderboards, "btnLeaderBoards.png");
  AddBigButton(View::kAchievements, "btnAchievements.png");
  if (kind_.has_dashboard) AddBigButton(View::kDashboard, "btnDashboard.png");
  const Language language = kind_.translated ? shared_.language() : Language::kEnglish;
  // The indexes follow the order of the AddBigButton calls above: leaderboards, achievements,
  // dashboard. Labels are added after all the big buttons, which puts them in front.
  AddLabel(big_buttons_[0], Say(Phrase::kLeaderboards, language), language);
  AddLabel(big_buttons_[1], Say(Phrase::kAchievements, language), language);
  if (kind_.has_dashboard) AddLabel(big_buttons_[2], "DASHBOARD", language);
}

void NetworkScene::Listen() {
  platform::SceneManager& scenes = shared_.engine.scenes;
  platform::Input& input = shared_.engine.input;
  scope().Listen(home_->tapped, [&scenes, this] { scenes.GoTo("mainmenu", kind_.home_effect); });
  if (opt_out_) scope().Listen(opt_out_->tapped, [this] { AskAgain(); });
  if (kind_.pulses) {
    pulse_.Add(home_);
    pulse_.Add(opt_out_);
  }
  if (kind_.watches_orientation) {
    // Lying flat counts as a turn here.
    scope().EachFrame([this, &input] {
      // LayOut stores the orientation it was run for, so one change leads to one new layout and
      // not to one on every frame.
      if (input.orientation() != orientation_) LayOut();
    });
  } else {
    OnTurn(scope(), input, [this] { LayOut(); });
  }
  if (kind_.takes_back_key) OnBackKey(scope(), input, [&scenes] { scenes.GoTo("mainmenu"); });
}

void NetworkScene::AddBigButton(View opens, const std::string& picture) {
  BigButton button{view().Add<Image>(picture, kBigButton)};
  scope().Listen(button.picture->tapped, [this, opens] { Open(opens); });
  big_buttons_.push_back(button);
}

void NetworkScene::AddLabel(BigButton& button, const std::string& label, Language language) {
  button.label = view().Add<BitmapText>(CharsetName(Font::kText, language), label);
  // A label 670 wide gets 0.5, and one of 335 or less stays at 1. The result is kept because
  // LayOut multiplies it by the buttons' own scale.
  button.label_scale = std::min(1.0, kWidestLabel / button.label->width());
}

void NetworkScene::LayOut() {
  const Screen& screen = shared_.screen;
  orientation_ = shared_.engine.input.orientation();
  const double middle = screen.screenW / 2;
  LayFelt();
  bar_->set_size({screen.screenW, kBarHeight});
  shadow_->set_size(bar_->size());
  bar_->position = heading_->position = {middle, kBarHeight / 2};
  shadow_->position = bar_->position + Vec2{0, kBarHeight};
  home_->position = {screen.btnSize / 2, screen.screenH - screen.btnSize / 2};
  // Centred at the bottom edge, using the picture's own height, as its size varies with the kind.
  if (opt_out_) opt_out_->position = {middle, screen.screenH - opt_out_->height() / 2};

  // The big buttons shrink only where they would run off the screen or into each other.
  const double pitch = screen.screenH / 4;
  // On a screen of 320 by 480 the pitch is 120, the width allows 0.64 and the pitch 0.94, so the
  // scale is 0.64. The buttons are then centred at 120, 240 and, if there is a third, 360.
  const double scale = std::min({1.0, screen.screenW / kBigButton.x, pitch / kBigButton.y});
  double y = 0;
  for (const BigButton& button : big_buttons_) {
    y += pitch;
    button.picture->position = button.label->position = {middle, y};
    button.picture->SetScale(scale);
    button.label->SetScale(scale * button.label_scale);
  }
}

void NetworkScene::LayFelt() {
  const Screen& screen = shared_.screen;
  // The felt is made to fit the screen's size, so after a turn the old one is removed and a new
  // one laid.
  felt_.Remove();
  if (kind_.tiled) {
    felt_ = tileBG(view(), screen.size(), kind_.felt, kTile);
  } else {
    felt_ = view().Add<Image>(kind_.felt, screen.size());
    felt_->position = screen.centre();
    // On later layouts, and on the first, the felt is added after the other pictures and would
    // cover them if left in front.
    felt_->ToBack();
  }
}

void NetworkScene::Open(View network_view) {
  platform::Engine& engine = shared_.engine;
  const Network network = kind_.network;
  // Game Center goes by whether the player is logged in; the other networks go by the opt-in
  // setting, read through a pointer to a member.
  const bool available = network == Network::kGameCenter ? shared_.networks.loggedIntoGC
                                                         : shared_.settings.*kind_.opt_in.chosen;
  if (!available) {
    return engine.alerts.Show(
        scope(),
        {"Offline or not logged in",
         fmt::format("Please check your internet connection or come back when logged in to {}.",
                     kind_.opt_in.name)});
  }

  // Captures the engine and plain values but not `this`, because the delayed call below runs in
  // the engine's scope and may come after this scene is gone.
  const auto show = [&engine, network, network_view] {
    ShowView(*engine.game_network, network, network_view);
  };
  if (network == Network::kGameCenter) return show();
  // Papaya is initialised here, before the delay begins, so that it has that time to come up.
  if (network == Network::kPapaya) shared_.networks.Init(network);
  // If the player has left by then, the view opens over the next screen.
  engine.scope.After(kViewDelayMs, show);
}

void NetworkScene::AskAgain() {
  AskOptIn(scope(), shared_.engine.alerts, shared_.settings, kind_.opt_in, [this](bool yes) {
    // After a yes the player stays on this screen; a no leads back to the main menu.
    if (!yes) shared_.engine.scenes.GoTo("mainmenu", Effect::kZoomOutIn);
  });
}

}  // namespace quillomar
