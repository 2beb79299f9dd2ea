#pragma once

#include <functional>
#include <string>

#include "core/shared.h"
#include "platform/loop/scene.h"
#include "screens/audio_switches.h"
#include "screens/editable_label.h"
#include "screens/menu_buttons.h"
#include "screens/menu_title.h"
#include "screens/opt_in.h"
#include "ui/pulse.h"

namespace quillomar {

// The hub of the screens and the start of every game. Each visit sets up a new game and proposes
// its number, which the player may replace by typing one or by holding the title.
class MainMenuScene : public platform::Scene {
 public:
  explicit MainMenuScene(Shared& shared);

  void Enter() override;
  void Exit() override { shared_.engine.keyboard.Dismiss(); }

  // What the button does. Once one has begun to lead away from the menu, none does anything.
  void Press(MenuButton button);

 private:
  void LayOut();
  void RecolourLabels();
  void ChooseNumber(const GameNumber& number);
  void Rename(const std::string& name);

  void Play();
  void StartGame();
  void OpenHelp();
  void OpenNetwork(MenuButton button, Network network, const OptIn& opt_in, const char* scene);
  void SpinAway(MenuButton button, int click_channel, std::function<void()> then);
  void SpinAwayTo(MenuButton button, const char* scene, Effect effect = Effect::kZoomOutIn);
  void Click(int click_channel);
  void GoTo(const char* scene, Effect effect = Effect::kZoomOutIn);

  Shared& shared_;
  // The one reading of the clock that gives the game its number, its key and the time in its row.
  const LocalTime set_up_at_;
  Pulse pulse_;
  // Back to front.
  Handle<Group> background_;
  EditableLabel number_;
  EditableLabel player_;
  MenuButtons buttons_;
  AudioSwitches switches_;
  MenuTitle title_;
  int frames_ = 0;
  bool leaving_ = false;
};

}  // namespace quillomar
