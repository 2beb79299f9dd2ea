#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/letter_code.h"
#include "core/platform_names.h"
#include "platform/storage/database.h"

namespace quillomar {

// Something that has become of the file, for the player to hear of.
struct ResultsTrouble {
  enum class Kind { kDamaged, kUnwritable };

  Kind kind;
  // Where the damaged file has been put aside, or the file that takes no writes.
  Path file;
};

// The player's history: a row for every word, level and game. A failure is told on standard error
// and otherwise ignored, so the game is playable whatever becomes of the file. A damaged file is
// renamed aside, never deleted, and a new one started. That, and a file that takes no writes, are
// kept for the player to hear of.
class ResultsDatabase {
 public:
  explicit ResultsDatabase(Path file) : file_(std::move(file)) {}

  // Opens the file and brings it up to date. Until then, and after Close, nothing is stored.
  void SetUpResultsDatabase();
  void Close() { db_.reset(); }

  // The game's row, with its totals at 0.
  void AddGame(const GameState& game, Language language, LocalTime set_up_at);
  void AddWord(const GameState& game, Language language, const std::string& word, int score,
               LocalTime accepted_at);
  // The row of the level that has just ended and the game's new totals: both, or neither.
  void AddLevel(const GameState& game, Language language, LocalTime ended_at);

  // What has been met since the last call; of each kind only the first in the run.
  std::vector<ResultsTrouble> TakeTroubles() { return std::exchange(troubles_, {}); }

 private:
  friend class ResultsReader;

  void Open();
  // Runs `work`, and again on a new file if it turns out that this one is damaged.
  void Use(const std::function<bool(platform::Database&)>& work);
  bool ReplaceDamagedFile();
  void Report(ResultsTrouble::Kind kind, const Path& file);

  Path file_;
  std::optional<platform::Database> db_;
  bool up_to_date_ = false;
  std::vector<ResultsTrouble> troubles_;
  std::set<ResultsTrouble::Kind> reported_;
};

}  // namespace quillomar
