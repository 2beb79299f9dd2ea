/*
 * Taps on the pause overlay's buttons leave as signals for the owner to handle, while the switches
 * write straight into the live settings and nothing here saves them. Pause and resume share one
 * signal, so the listener must know which way to go. Showing and hiding the overlay swap the pause
 * and resume buttons, and hiding also cancels the two timed tasks that could bring a button back.
 * A look-up raises just a part of the overlay, and the same hiding call takes it down.
 */
#include "play/pause_overlay.h"

#include "platform/display/shapes.h"
#include "play/dealer.h"

namespace quillomar {
namespace {

constexpr double kPanelAlpha = 0.85;
constexpr double kLateResumeMs = 1000;

}  // namespace

// One line of the switch table. The pointers to members let a single loop handle the setting and
// the position of any switch without naming them.
struct PauseOverlay::SwitchRow {
  bool Settings::*setting;
  const char* on_picture;
  const char* off_picture;
  channel::Switch channels;
  Vec2 OverlayLayout::*place;
};

// AddButton already runs in this initializer list and uses scope_ and screen_, so those members
// must stay declared ahead of the pictures, and the signals ahead of both.
PauseOverlay::PauseOverlay(Scope& scope, Group& button_layer, Group& layer, Shared& shared)
    : scope_(scope),
      layer_(layer),
      screen_(shared.screen),
      settings_(shared.settings),
      audio_(shared.engine.audio),
      click_(shared.sounds.Snd_clockhit),
      social_support_(shared.switches.SocialSupport),
      picPause(AddButton(button_layer, "pause.png", pause_tapped)),
      picGamePauseBackground(layer.Add<Rectangle>(Vec2{}, PausePanelFill(shared.RandomNumbers))),
      picGamePausedHome(AddButton(layer, "btnHome.png", home_tapped)),
      picGamePausedRotateBackground(layer.Add<Image>("btnRotateBackground.png", screen_.btnSize)),
      starfield_switch_(scope, layer, "btnSlow.png", "btnFast.png", screen_.btnSize),
      console_(scope, layer, screen_.btnSize, audio_, shared.sounds, shared.music, settings_),
      picUnPause(AddButton(layer, "unpause.png", pause_tapped)),
      picFacebook(AddButton(layer, "btnfacebook.png", facebook_tapped)),
      picEmail(AddButton(layer, "btnEmail.png", email_tapped)) {
  picGamePauseBackground->corner_radius = screen_.btnSize / 5;
  scope.Listen(picGamePausedRotateBackground->tapped, [this] { ToggleBackgroundRotation(); });
  starfield_switch_.tapped = [this](bool on) {
    audio_.Play(channel::kBackgroundSwitch, click_);
    starfield_switched.Emit(on);
  };
  AddSwitches();
  // This also shows the pause button, hence the extra Hide below; the button then stays away until
  // its owner asks for it.
  HidePauseOverlay();
  picPause->Hide();
}

// The listener keeps a reference to the signal, which must therefore be a member of this overlay
// and not a temporary.
Handle<Image> PauseOverlay::AddButton(Group& layer, const char* picture,
                                      platform::Signal<void()>& tapped) {
  const auto button = layer.Add<Image>(picture, screen_.btnSize);
  scope_.Listen(button->tapped, [&tapped] { tapped.Emit(); });
  return button;
}

void PauseOverlay::AddSwitches() {
  // The table must be static: each Switch and its tap handler keep a reference to their row long
  // after this method returns.
  static constexpr SwitchRow kRows[] = {
      {&Settings::SuggestWord, "btnSuggestWord.png", "btnNoSuggestWord.png",
       channel::kSuggestSwitch, &OverlayLayout::suggest_word},
      {&Settings::DoOnLineLookup, "btnOnlineLookUp.png", "btnNoOnlineLookUp.png",
       channel::kLookUpSwitch, &OverlayLayout::look_up},
      {&Settings::DoLetterPreview, "btnLetterPreview.png", "btnNoLetterPreview.png",
       channel::kPreviewSwitch, &OverlayLayout::letter_preview},
      {&Settings::LoopSongs, "btnLoopMusic.png", "btnNoLoopMusic.png", channel::kLoopSwitch,
       &OverlayLayout::loop},
      {&Settings::ShuffleSongs, "btnMusicShuffle.png", "btnNoMusicShuffle.png",
       channel::kShuffleSwitch, &OverlayLayout::shuffle},
  };
  for (const SwitchRow& row : kRows) {
    Switch& added = switches_.emplace_back(row, scope_, layer_, screen_.btnSize);
    added.pictures.tapped = [this, &row](bool on) {
      audio_.Play(row.channels.For(on), click_);
      // The parameter `on` is the switch's new state, so the setting follows the picture and is
      // not flipped separately.
      settings_.*row.setting = on;
    };
  }
}

PauseOverlay::Switch::Switch(const SwitchRow& row, Scope& scope, Group& layer, double size)
    : row(row), pictures(scope, layer, row.on_picture, row.off_picture, size) {}

void PauseOverlay::Layout() {
  const OverlayLayout layout(screen_);
  picPause->position = {screen_.screenW - screen_.btnSize / 2, screen_.btnSize / 1.2};
  picGamePauseBackground->Place(layout.panel);
  picGamePausedHome->position = layout.home;
  picGamePausedRotateBackground->position = layout.rotate_background;
  picUnPause->position = layout.resume;
  picFacebook->position = layout.facebook;
  picEmail->position = layout.email;
  starfield_switch_.MoveTo(layout.starfield);
  for (auto& [row, pictures] : switches_) pictures.MoveTo(layout.*row.place);
  console_.Layout(layout);
}

void PauseOverlay::Update() {
  // One degree a frame, but just while the setting is on; switching it off puts the angle back to
  // 0.
  if (settings_.BackgroundRotate) picGamePausedRotateBackground->rotation -= 1;
}

void PauseOverlay::ShowPauseOverlay() {
  picPause->Hide();
  picUnPause->Show();
  picGamePauseBackground->alpha = kPanelAlpha;
  picGamePausedHome->Show();
  picGamePausedRotateBackground->Show();
  // Settings may have changed since the last pause, so the right picture of each pair is chosen
  // anew at every showing.
  for (auto& [row, pictures] : switches_) pictures.Show(settings_.*row.setting);
  console_.Show();
  picFacebook->Show(settings_.UseFaceBook && social_support_);
  picEmail->Show();
}

void PauseOverlay::HidePauseOverlay() {
  // If play resumes within the second's wait, the pending task would otherwise put the resume
  // button over the running game.
  late_resume_button_.Cancel();
  // A spin that ran on would end by showing the rotation button again after the overlay had gone.
  rotate_button_spin_.Cancel();
  picPause->Show();
  picUnPause->Hide();
  picGamePauseBackground->Hide();
  picGamePausedHome->Hide();
  picGamePausedRotateBackground->Hide();
  // A spin cancelled halfway may leave another scale behind, and the next showing doesn't reset
  // it.
  picGamePausedRotateBackground->SetScale(1);
  starfield_switch_.Hide();
  for (Switch& each : switches_) each.pictures.Hide();
  console_.Hide();
  HideShareButtons();
}

void PauseOverlay::ShowForLookUp() {
  picPause->Hide();
  // It stands where the tick was, so a double tap on the tick must not find it there.
  if (!late_resume_button_.alive()) {
    late_resume_button_ = scope_.After(kLateResumeMs, [this] { ShowResumeButton(); });
  }
  for (auto& [row, pictures] : switches_) {
    // Rows are told apart by their pointer to the setting, so the look-up switch is found wherever
    // it stands in the table.
    if (row.setting == &Settings::DoOnLineLookup) pictures.Show(settings_.DoOnLineLookup);
  }
}

void PauseOverlay::HideShareButtons() {
  picFacebook->Hide();
  picEmail->Hide();
}

void PauseOverlay::ToggleBackgroundRotation() {
  // The control still takes taps while it spins away, and each one flips the switch again: the
  // new spin starts from where the last one had got to.
  rotate_button_spin_.Cancel();
  audio_.Play(channel::kBackgroundSwitch, click_);
  settings_.BackgroundRotate = !settings_.BackgroundRotate;
  // Update stops turning the button once the setting is off, so without this it would stay at a
  // slant.
  if (!settings_.BackgroundRotate) picGamePausedRotateBackground->rotation = 0;
  const auto come_back = [this] { picGamePausedRotateBackground->Show(); };
  rotate_button_spin_ = SpinOut(scope_, picGamePausedRotateBackground, come_back, 500);
}

}  // namespace quillomar
