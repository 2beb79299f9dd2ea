#pragma once

#include <optional>
#include <string>

#include "core/achievements.h"
#include "core/game_state.h"

namespace quillomar {

// The clock and the points target of one level, and what words and objects do to them and to the
// game's score. Times are whole seconds, except those named in milliseconds.
class Level {
 public:
  // The clock runs on unseen below 0, and words still count, until it reaches this.
  static constexpr int kTimeUp = -3;
  // The count-in's ticks are 0 to 3: "3", "2", "1", "GO".
  static constexpr int kGoTick = 3;

  explicit Level(GameState& game);

  int TimeSoFar = -1;
  int RemainingTime;
  int PointsToQualify;
  // False during the count-in.
  bool ClockRunning = false;
  bool GamePaused = false;
  // Play waits under an alert as it does in a pause, but shows no pause panel.
  bool held_by_alert = false;
  bool LevelComplete = false;
  bool GameEnded = false;

  bool over() const { return LevelComplete || GameEnded; }
  bool held() const { return GamePaused || held_by_alert; }
  bool running() const { return !held() && !over(); }
  bool has_time() const { return RemainingTime > kTimeUp; }

  // One second passes.
  void ClockTick();
  // Starts the clock if the count-in is over, and tells whether it did.
  bool EndCountIn();

  void AcceptWord(const std::string& word, int points);
  void TakeClock();
  void TakeBomb();

 private:
  int starting_target() const { return game_.QualifyPoints + 10 * game_.level; }

  GameState& game_;
};

// How long the net's walls have stood, not counting pauses.
class WallTimes {
 public:
  void Launch(double now_ms) { wall_launch = now_ms; }
  void Pause(double now_ms) { wall_launch_pause = now_ms - wall_launch; }
  void Resume(double now_ms) { wall_launch = now_ms - wall_launch_pause; }
  // They stay up through the count-in and the last second, whatever their time.
  bool AreDue(double now_ms, const Level& level) const;

 private:
  static constexpr double wall_launch_length = 7000;

  double wall_launch = 0;
  double wall_launch_pause = 0;
};

// Each takes the achievement that is due and has not been announced in this game, and marks it as
// announced. Score steps come one at a time, lowest first.
std::optional<Achievement> CheckScoreAchievements(GameState& game);
std::optional<Achievement> CheckWordLengthAchievements(GameState& game, size_t length);

}  // namespace quillomar
