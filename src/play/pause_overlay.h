#pragma once

#include <list>

#include "core/shared.h"
#include "platform/display/image.h"
#include "play/music_console.h"
#include "ui/spin_switch.h"

namespace quillomar {

// The pause and resume buttons, and the panel that pausing raises: the way home, the in-game
// switches, the music console and the share buttons. The switches change the live settings.
class PauseOverlay {
 public:
  // The pause button goes in `button_layer`, everything else in `layer`.
  PauseOverlay(Scope& scope, Group& button_layer, Group& layer, Shared& shared);
  PauseOverlay(const PauseOverlay&) = delete;
  PauseOverlay& operator=(const PauseOverlay&) = delete;

  platform::Signal<void()> pause_tapped;
  platform::Signal<void()> home_tapped;
  platform::Signal<void()> email_tapped;
  platform::Signal<void()> facebook_tapped;
  platform::Signal<void(bool on)> starfield_switched;

  void Layout();
  // Called every paused frame.
  void Update();

  void ShowPauseOverlay();
  void HidePauseOverlay();
  // Less than the overlay: the look-up switch, and after a second the resume button.
  void ShowForLookUp();
  void HideShareButtons();
  bool is_up() const { return picGamePausedHome->shown(); }

  void ShowResumeButton() { picUnPause->Show(); }
  void ShowPauseButton(bool shown = true) { picPause->Show(shown); }
  Vec2 pause_button_position() const { return picPause->position; }

 private:
  struct SwitchRow;
  struct Switch {
    Switch(const SwitchRow& row, Scope& scope, Group& layer, double size);

    const SwitchRow& row;
    SpinSwitch pictures;
  };

  Handle<Image> AddButton(Group& layer, const char* picture, platform::Signal<void()>& tapped);
  void AddSwitches();
  void ToggleBackgroundRotation();

  Scope& scope_;
  Group& layer_;
  const Screen& screen_;
  Settings& settings_;
  platform::Audio& audio_;
  const Sound& click_;
  bool social_support_;

  Handle<Image> picPause;
  Handle<Rectangle> picGamePauseBackground;
  Handle<Image> picGamePausedHome;
  Handle<Image> picGamePausedRotateBackground;
  // Built, but never shown.
  SpinSwitch starfield_switch_;
  std::list<Switch> switches_;
  MusicConsole console_;
  Handle<Image> picUnPause;
  Handle<Image> picFacebook;
  Handle<Image> picEmail;
  Task late_resume_button_;
  Task rotate_button_spin_;
};

}  // namespace quillomar
