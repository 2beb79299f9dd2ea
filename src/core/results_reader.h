#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/results_database.h"

namespace quillomar {

// A word in the letter code, with its score or with how often it was played.
struct WordEntry {
  std::string word;
  int64_t number = 0;
};

// Nothing where the stored text is no date.
using StoredDate = std::optional<LocalTime>;

// A game with its rating or its score.
struct GameEntry {
  StoredDate date;
  std::string value;
};

struct LevelEntry {
  std::string gameid;
  int64_t level = 0;
  int64_t score = 0;
  int64_t seconds = 0;
};

// Whole days, both included.
struct Period {
  LocalTime first;
  LocalTime last;
};

struct PeriodSums {
  // Of the words accepted in the period.
  int64_t words = 0;
  int64_t letters = 0;
  int64_t points = 0;
  // The days of the first and the last of them, over all time only.
  StoredDate first_word;
  StoredDate last_word;
  // Of the games set up in it.
  int64_t game_seconds = 0;
  int64_t game_words = 0;
};

// Everything that the screens ask of the player's history. Lists come best first, and those that
// cover all time hold 100 entries at most. A query that fails finds nothing.
class ResultsReader {
 public:
  explicit ResultsReader(ResultsDatabase& results) : results_(results) {}

  // Each word as often as it was accepted, those still held back from the file too. The key is the
  // one that the game was set up with.
  std::vector<WordEntry> WordsOfGame(const std::string& gameid) const;
  std::vector<WordEntry> WordsOfLevel(const std::string& gameid, int level) const;

  // Without a period, over all time.
  PeriodSums Sums(Language language, const std::optional<Period>& period) const;
  std::vector<WordEntry> BestWords(Language language,
                                   const std::optional<Period>& period = {}) const;
  std::vector<WordEntry> BestWordsOfLength(Language language, int length) const;
  std::vector<WordEntry> MostUsedWords(Language language) const;

  // These take all languages together.
  std::vector<GameEntry> BestRatedGames() const;
  std::vector<GameEntry> HighestScoringGames() const;
  // Of the levels with points. Those that took no time come first.
  std::vector<LevelEntry> FastestLevels() const;
  // Of all levels that took any time; the latest of several as fast.
  std::optional<LevelEntry> FastestLevelEver() const;

 private:
  using Values = platform::Database::Values;

  std::vector<WordEntry> WordsPlayed(const std::string& gameid, std::optional<int> level) const;
  template <class Entry>
  std::vector<Entry> Read(Entry (*convert)(const platform::Row&), const std::string& sql,
                          const Values& values = {}) const;

  ResultsDatabase& results_;
};

}  // namespace quillomar
