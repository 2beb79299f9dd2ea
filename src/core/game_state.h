#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/dates.h"

namespace quillomar {

inline constexpr int kLastGameNumber = 99999;

// A game number. It is shown, stored and sent as the text in which it was made, such as "07095",
// and dealt from by its value.
struct GameNumber {
  std::string text = "1";
  int value = 1;

  static GameNumber Of(int value) { return {std::to_string(value), value}; }
};

// The game being played, which the screens hand from one to the next. Times are whole seconds.
struct GameState {
  // The game's key in the results database: the moment it was set up, as 14 digits. The database
  // may keep the game under a later second, where another game has this one already.
  std::string GameID = "1";
  // Steps on at every level; OriginalSeed stays the number that the game began with.
  GameNumber GameSeed;
  GameNumber OriginalSeed;

  int level = 0;
  int score = 0;
  int levelscore = 0;
  int GameTime = 0;
  int LastLevelTime = 0;
  // What a level's clock starts at, and the base of its points target.
  int LevelTime = 0;
  int QualifyPoints = 0;
  int ObjectsPerSecond = 0;
  // Gravity, in metres a second squared.
  int GameSpeed = 0;

  std::vector<std::string> GameWordsCorrect;
  std::vector<std::string> LevelWordsCorrect;

  // Which achievements have been announced in this game: by word length, and by score step.
  using Announced = std::array<bool, 51>;
  Announced TempLetterAchievments{};
  Announced TempScoreAchievments{};

  // From Play on the main menu until the language screen leads on to the game: the game's row has
  // been written, and may yet have to be given the language that the player chooses.
  bool language_to_choose = false;

  // Sets up level 1 of a game keyed by `moment`.
  void SetUpNewGame(LocalTime moment);
  // Fixes the game's number, and lets every achievement be announced again.
  void BeginGame();
};

// The key of the second after `key`: "20261231235959" is followed by "20270101000000". A key that
// is no moment, such as the "1" of a game not yet set up, counts on as a number.
std::string NextGameKey(const std::string& key);

}  // namespace quillomar
