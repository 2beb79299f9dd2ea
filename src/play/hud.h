#pragma once

#include <string>

#include "core/device_profiles.h"
#include "core/game_state.h"
#include "core/letter_code.h"
#include "platform/display/node.h"
#include "platform/loop/scope.h"
#include "play/level.h"

namespace quillomar {

// The line that scrolls along the top of the screen.
class Marquee {
 public:
  // `banner_room` is how many of its own heights it stands below the top, to clear an advert.
  Marquee(Group& layer, const Screen& screen, Language language, double banner_room);

  // The line already on show scrolls on undisturbed.
  void Show(std::string line);
  void Clear();
  // Where the row of numbers below it begins.
  double next_row() const;

 private:
  const Screen& screen_;
  Handle<BitmapText> Txt_Message;
};

// The four numbers at the top: the score and the points still needed on the left, the time left
// and the time played on the right.
class Hud {
 public:
  Hud(Scope& scope, Group& layer, const Screen& screen, const GameState& game, const Level& level);
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;

  void Layout(double top);
  Vec2 score_position() const;

  // After a tick of the clock.
  void ShowTimes();
  void ShowTimeBonus();
  // Counts the score up and the target down, a point at a time.
  void CountUp(int points);
  // Shows the true score and target at once, ending any count.
  void ShowPoints();
  void ShowTargetReached();

 private:
  void DrawPoints();
  void Pop(const Handle<BitmapText>& text);

  Scope& scope_;
  Scope counting_;
  const Screen& screen_;
  const GameState& game_;
  const Level& level_;
  int shown_score_ = 0;
  int shown_target_ = 0;
  Handle<BitmapText> Txt_Score;
  Handle<BitmapText> Txt_RemainingTime;
  Handle<BitmapText> Txt_TimeSoFar;
  Handle<BitmapText> Txt_Qualify;
};

}  // namespace quillomar
