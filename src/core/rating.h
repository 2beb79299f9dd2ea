#pragma once

#include <string>

#include "core/game_state.h"

namespace quillomar {

// The sums of a level, a game or a period.
struct Tally {
  double words = 0;
  double letters = 0;
  double points = 0;
  double seconds = 0;
};

// Of the level just played, and of the game with that level in it.
Tally LevelTally(const GameState& game);
Tally GameTally(const GameState& game);

// What is worked out from a tally, as it is shown and stored: with two decimals, or "0" where
// there is no word. No time at all counts as 0 words a minute.
struct Averages {
  std::string words_per_minute = "0";
  std::string length = "0";
  std::string score = "0";
  // Average length x average score + words a minute.
  std::string rating = "0";
};

Averages AveragesOf(const Tally& tally);
// For a period, whose time belongs to another count of words than its letters and points do. Its
// pace is known whenever it has time, even if it holds no word of its own.
Averages AveragesOf(const Tally& tally, double words_in_time);

}  // namespace quillomar
