#include "core/game_state.h"

namespace quillomar {

void GameState::SetUpNewGame(LocalTime moment) {
  GameID = FormatTime(moment, "%Y%m%d%H%M%S");
  level = 1;
  score = 0;
  levelscore = 0;
  GameTime = 0;
  LevelTime = 30;
  QualifyPoints = 40;
  ObjectsPerSecond = 3;
  GameSpeed = 2;
  GameWordsCorrect.clear();
  LevelWordsCorrect.clear();
}

void GameState::BeginGame() {
  TempLetterAchievments = {};
  TempScoreAchievments = {};
  OriginalSeed = GameSeed;
}

}  // namespace quillomar
