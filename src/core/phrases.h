#pragma once

#include <string>

#include "core/letter_code.h"

namespace quillomar {

// The texts that follow the play language. Some come after a number: "100 POINT ACHIEVEMENT".
enum class Phrase {
  kLoadingDictionary,
  kGetReady,
  kGo,
  kLevelCompleteBanner,
  kGameOverBanner,
  kTrack,
  kLevel,
  kPaused,
  kPointAchievement,
  kLetterWordAchievement,
  kGameOver,
  kLevelPoints,
  kLevelWords,
  kLevelTime,
  kTotalPoints,
  kTotalWords,
  kTotalTime,
  kBest,
  kTodaysStats,
  kWeeklyStats,
  kAllTimeStats,
  kBestWords,
  kWordUsage,
  kLetters,
  kBestGames,
  kHighestScores,
  kFastestLevels,
  kTodaysBest,
  kWeeklyBest,
  kAllTimeBest,
  kLeaderboards,
  kAchievements,
};

inline constexpr size_t kPhraseCount = static_cast<size_t>(Phrase::kAchievements) + 1;

// The phrase in the language's letter code, for its charsets. "|" breaks the line.
std::string Say(Phrase phrase, Language language);

}  // namespace quillomar
