/*
 * Applies ticks, words, clocks and bombs to a level's time and target and to the game's totals,
 * and tells when walls and achievements are due.
 */
#include "play/level.h"

#include <algorithm>
#include <utility>

#include "platform/loop/loop.h"

namespace quillomar {
namespace {

constexpr int kClockBonus = 6;
constexpr int kBombPenalty = 5;

}  // namespace

Level::Level(GameState& game) : RemainingTime(game.LevelTime), game_(game) {
  PointsToQualify = starting_target();
}

void Level::ClockTick() {
  ++TimeSoFar;
  --RemainingTime;
  // TimeSoFar and RemainingTime move in the count-in too, but the game's totals do not.
  if (!ClockRunning || RemainingTime < 0) return;
  ++game_.GameTime;
  game_.LastLevelTime = TimeSoFar;
}

bool Level::EndCountIn() {
  // The fifth tick takes TimeSoFar from its initial -1 to 4 and starts the clock. Setting
  // RemainingTime again undoes what the count-in took from it.
  if (ClockRunning || TimeSoFar <= kGoTick) return false;
  ClockRunning = true;
  TimeSoFar = 0;
  RemainingTime = game_.LevelTime;
  return true;
}

void Level::AcceptWord(const std::string& word, int points) {
  RemainingTime += points + 1;
  PointsToQualify = std::max(0, PointsToQualify - points);
  game_.score += points;
  game_.levelscore += points;
  game_.GameWordsCorrect.push_back(word);
  game_.LevelWordsCorrect.push_back(word);
}

void Level::TakeClock() { RemainingTime += kClockBonus; }

void Level::TakeBomb() {
  // A score of 7 becomes 2 and the target rises by 5. A score of 4 goes to 0 and the target starts
  // over.
  if (game_.score >= kBombPenalty) {
    game_.score -= kBombPenalty;
    game_.levelscore -= kBombPenalty;
    PointsToQualify += kBombPenalty;
  } else {
    game_.score = game_.levelscore = 0;
    PointsToQualify = starting_target();
  }
}

bool WallTimes::AreDue(double now_ms, const Level& level) const {
  return level.ClockRunning && level.RemainingTime > 1 &&
         platform::HasPassed(wall_launch_length, wall_launch, now_ms);
}

std::optional<Achievement> CheckScoreAchievements(GameState& game) {
  for (size_t step = 0; step < kScoreSteps.size() && kScoreSteps[step] <= game.score; ++step) {
    // Marks the step while testing it, so a score that passes two steps yields one per call.
    if (!std::exchange(game.TempScoreAchievments[step + 1], true)) {
      return Achievement::ForScoreStep(step);
    }
  }
  return std::nullopt;
}

std::optional<Achievement> CheckWordLengthAchievements(GameState& game, size_t length) {
  // The range is tested first so that it guards the index.
  if (length < kShortestWord || length > kLongestHonouredWord ||
      std::exchange(game.TempLetterAchievments[length], true)) {
    return std::nullopt;
  }
  return Achievement::ForWordLength(length);
}

}  // namespace quillomar
