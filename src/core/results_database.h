#pragma once

#include <deque>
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
  enum class Kind { kDamaged, kUnwritable, kHeld };

  Kind kind;
  // Where the damaged file has been put aside, the file that takes no writes, or the file that
  // another program holds.
  Path file;
};

// The player's history: a row for every word, level and game. A failure is told on standard error
// and otherwise ignored, so the game is playable whatever becomes of the file. A damaged file is
// renamed aside, never deleted, and a new one started. That, and a file that takes no writes, are
// kept for the player to hear of.
//
// No call waits for another program that holds the file (a second copy of the game, a backup, a
// shell). What it keeps from being written is held back, in order, and written by the next call
// that stores or reads, or by WritePending.
class ResultsDatabase {
 public:
  explicit ResultsDatabase(Path file) : file_(std::move(file)) {}
  ResultsDatabase(const ResultsDatabase&) = delete;
  ResultsDatabase& operator=(const ResultsDatabase&) = delete;
  ~ResultsDatabase() { Close(); }

  // Opens the file and brings it up to date. Until then, and after Close, nothing is stored.
  void SetUpResultsDatabase();
  // Waits a moment for the file if results are still held back, as nothing is on the screen then.
  void Close();

  // The game's row, with its totals at 0.
  void AddGame(const GameState& game, Language language, LocalTime set_up_at);
  void AddWord(const GameState& game, Language language, const std::string& word, int score,
               LocalTime accepted_at);
  // The row of the level that has just ended and the game's new totals: both, or neither. If they
  // are held back, the player is to hear of it.
  void AddLevel(const GameState& game, Language language, LocalTime ended_at);

  // Writes what has been held back, as far as the file lets it. True when nothing is left.
  bool WritePending();
  // Keeps for the player to hear that results are still held back. If they are written before
  // the player has heard of it, the news is withdrawn.
  void ReportHeld();

  // What has been met since the last call; of each kind only the first in the run.
  std::vector<ResultsTrouble> TakeTroubles() { return std::exchange(troubles_, {}); }

 private:
  friend class ResultsReader;

  enum class Outcome { kDone, kLocked, kFailed };
  struct Statement {
    std::string sql;
    platform::Database::Values values;
  };
  // Statements that stand or fall together.
  using Write = std::vector<Statement>;

  void Open();
  void Store(Write write);
  Outcome Run(const Write& write);
  // Reads what has been written so far, after what has been held back.
  void Read(const std::function<bool(platform::Database&)>& work);
  // Runs `work`, and again on a new file if it turns out that this one is damaged.
  Outcome Use(const std::function<bool(platform::Database&)>& work);
  bool ReplaceDamagedFile();
  void Report(ResultsTrouble::Kind kind, const Path& file);

  Path file_;
  std::optional<platform::Database> db_;
  bool up_to_date_ = false;
  std::deque<Write> pending_;
  std::vector<ResultsTrouble> troubles_;
  std::set<ResultsTrouble::Kind> reported_;
};

}  // namespace quillomar
