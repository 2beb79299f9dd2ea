#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/letter_code.h"
#include "core/platform_names.h"
#include "platform/storage/database.h"
#include "platform/storage/handover.h"

namespace quillomar {

// Something that has become of the file, for the player to hear of.
struct ResultsTrouble {
  enum class Kind { kDamaged, kUnwritable, kHeld };

  Kind kind;
  // Where the damaged file has been put aside, the file that takes no writes, or the file that
  // another program holds.
  Path file;
};

// A word that the game has stored, with its score.
struct StoredWord {
  std::string word;
  int64_t score = 0;
};

// The player's history: a row for every word, level and game. A failure is told on standard error
// and otherwise ignored, so the game is playable whatever becomes of the file. A damaged file, or
// one that SQLite cannot read at all, is renamed aside, never deleted, and a new one started. That,
// and a file that takes no writes or cannot be opened, are kept for the player to hear of.
//
// No call waits for another program that holds the file (a second copy of the game, a backup, a
// shell). What it keeps from being written is held back, in order, and written by the next call
// that stores or reads, or by WritePending. What is still held back when the game ends is left
// beside the file, and written at the next start: each such file whole, in one transaction that
// also notes the file as written, so that a start that is ended at any moment writes it once. It
// stays until it is written; one that this version cannot read is put aside.
//
// A game's key is the second at which it was set up. Where the file already holds a game of that
// key, from another copy or from the hour that repeats when the clocks go back, the game takes the
// next free second as its row is written. The game goes on asking by the key it was set up with;
// GameKey tells what it has become.
class ResultsDatabase {
 public:
  explicit ResultsDatabase(Path file) : file_(std::move(file)) {}
  ResultsDatabase(const ResultsDatabase&) = delete;
  ResultsDatabase& operator=(const ResultsDatabase&) = delete;
  ~ResultsDatabase() { Close(); }

  // Opens the file, brings it up to date, and takes up what earlier runs left held back. Until
  // then, and after Close, nothing is stored.
  void SetUpResultsDatabase();
  // Waits a moment for the file if results are still held back, as nothing is on the screen then,
  // and leaves what is still held for the next start.
  void Close();

  // The game's row, with its totals at 0.
  void AddGame(const GameState& game, Language language, LocalTime set_up_at);
  // Gives the game's row the language that the player has chosen to play it in, after the row
  // was written.
  void SetGameLanguage(const GameState& game, Language language);
  void AddWord(const GameState& game, Language language, const std::string& word, int score,
               LocalTime accepted_at);
  // The row of the level that has just ended and the game's new totals: both, or neither. If they
  // are held back, the player is to hear of it.
  void AddLevel(const GameState& game, Language language, LocalTime ended_at);

  // The key under which the file keeps the latest game set up with `key`, and nothing while that
  // game's row is held back, when no row of the file is the game's own.
  std::optional<std::string> GameKey(const std::string& key) const;
  // The words of the game set up with `key` that are still held back, in the order played; of one
  // level only, if `level` is given.
  std::vector<StoredWord> HeldWords(const std::string& key, std::optional<int> level = {}) const;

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
  enum class Operation { kGame, kWord, kLevel, kLanguage };
  // The key that a game was set up with, and the one that the file gave it.
  struct Key {
    std::string asked;
    std::string given;
  };
  // One operation, which stands or falls whole. Its values are bound to the statements by number;
  // the game's key is always the third of them.
  struct Write {
    Operation operation;
    platform::Database::Values values;
    std::shared_ptr<Key> key;
  };

  // What an earlier run left in one file, which is written whole or not at all.
  struct HandedOver {
    size_t text;
    std::vector<Write> writes;
  };

  void Open();
  void Store(Operation operation, platform::Database::Values values);
  Outcome Run(Write& write);
  Outcome Run(HandedOver& handed_over);
  // The statements of one write, within a transaction. A game's row is given its key here.
  bool Apply(platform::Database& db, Write& write);
  // Reads what has been written so far, after what has been held back.
  void Read(const std::function<bool(platform::Database&)>& work);
  // Runs `work`, and again on a new file if it turns out that this one is damaged or unreadable.
  Outcome Use(const std::function<bool(platform::Database&)>& work);
  bool ReplaceDamagedFile();
  void Report(ResultsTrouble::Kind kind, const Path& file);

  // Held results, as lines of text, and back; nothing where a line cannot be read.
  std::string HeldText() const;
  std::optional<std::vector<Write>> ReadHeldText(const platform::Handover::Text& text) const;
  void TakeHandedOver();

  Path file_;
  std::optional<platform::Database> db_;
  bool up_to_date_ = false;
  std::deque<Write> pending_;
  // The latest game of each key that it was set up with.
  std::map<std::string, std::shared_ptr<Key>> keys_;
  // What earlier runs left held back, and those of their files that are still to be written.
  std::optional<platform::Handover> handed_over_;
  std::deque<HandedOver> handed_over_writes_;
  std::vector<ResultsTrouble> troubles_;
  std::set<ResultsTrouble::Kind> reported_;
};

}  // namespace quillomar
