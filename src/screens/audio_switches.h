#pragma once

#include "core/shared.h"
#include "ui/pulse.h"
#include "ui/spin_switch.h"

namespace quillomar {

// The main menu's sound and music switches, which store what they are set to. They open as the
// stored volumes say, and start the music if it is on and silent.
class AudioSwitches {
 public:
  AudioSwitches(Scope& scope, Group& parent, Shared& shared, Pulse& pulse);

  void MoveTo(Vec2 sound, Vec2 music);
  void Hide();

 private:
  SpinSwitch sound_;
  SpinSwitch music_;
};

}  // namespace quillomar
