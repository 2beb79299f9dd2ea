#include "core/results_database.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/rating.h"
#include "core/results_schema.h"
#include "platform/log.h"

namespace quillomar {

using platform::Database;

namespace {

// A frame must never wait for another program to let go of the file: what it keeps from being
// written is held back instead.
constexpr std::chrono::milliseconds kNoWait{0};
// At the end of the run nothing is on the screen any more, and held back results would be lost.
constexpr std::chrono::milliseconds kWaitAtClose{1000};

}  // namespace

void ResultsDatabase::SetUpResultsDatabase() {
  Open();
  // The player hears at once of a file that is only read.
  if (db_->unwritable()) Report(ResultsTrouble::Kind::kUnwritable, db_->unwritable_file());
  Use([this](Database&) { return up_to_date_; });
}

void ResultsDatabase::Close() {
  if (db_ && !pending_.empty()) {
    db_->SetBusyTimeout(kWaitAtClose);
    if (!WritePending()) {
      platform::Warn("{}: {} {} lost, as the file is still held", file_.string(), pending_.size(),
                     pending_.size() == 1 ? "result is" : "results are");
    }
  }
  pending_.clear();
  db_.reset();
}

void ResultsDatabase::AddGame(const GameState& game, Language language, LocalTime set_up_at) {
  Store({{"INSERT INTO gameresults VALUES (NULL, ?, ?, ?, ?, '0', '0', '0', ?, '0')",
          {DateKey(set_up_at), TimeKey(set_up_at), game.GameID, game.GameSeed.text,
           LanguageKey(language)}}});
}

void ResultsDatabase::AddWord(const GameState& game, Language language, const std::string& word,
                              int score, LocalTime accepted_at) {
  Store({{"INSERT INTO worddata VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?)",
          {DateKey(accepted_at), TimeKey(accepted_at), game.GameID, game.GameSeed.text, word,
           std::to_string(score), std::to_string(game.level), LanguageKey(language)}}});
}

void ResultsDatabase::AddLevel(const GameState& game, Language language, LocalTime ended_at) {
  using std::to_string;
  Store({
      {"UPDATE gameresults SET words = ?, score = ?, gametime = ?, quillomar = ? WHERE gameid = ?",
       {to_string(game.GameWordsCorrect.size()), to_string(game.score), to_string(game.GameTime),
        AveragesOf(GameTally(game)).rating, game.GameID}},
      {"INSERT INTO levelresults VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
       {DateKey(ended_at), TimeKey(ended_at), game.GameID, to_string(game.level),
        to_string(game.LevelWordsCorrect.size()), to_string(game.levelscore),
        to_string(game.LastLevelTime), LanguageKey(language), AveragesOf(LevelTally(game)).rating}},
  });
  // The level's figures are what the player looks for next.
  ReportHeld();
}

bool ResultsDatabase::WritePending() {
  while (!pending_.empty()) {
    if (Run(pending_.front()) == Outcome::kLocked) return false;
    // Written, or failed for a reason that waiting does not mend.
    pending_.pop_front();
  }
  // The player need not hear of what has been written after all.
  if (std::erase_if(troubles_, [](const ResultsTrouble& trouble) {
        return trouble.kind == ResultsTrouble::Kind::kHeld;
      }) > 0) {
    reported_.erase(ResultsTrouble::Kind::kHeld);
  }
  return true;
}

void ResultsDatabase::ReportHeld() {
  if (!pending_.empty()) Report(ResultsTrouble::Kind::kHeld, file_);
}

void ResultsDatabase::Open() {
  db_.emplace(file_);
  db_->SetBusyTimeout(kNoWait);
  up_to_date_ = false;
}

void ResultsDatabase::Store(Write write) {
  if (!db_) return;
  const bool held = !pending_.empty();
  pending_.push_back(std::move(write));
  if (!WritePending() && !held) {
    platform::Warn("{}: {}; the results wait until it is free", file_.string(), db_->last_error());
  }
}

ResultsDatabase::Outcome ResultsDatabase::Run(const Write& write) {
  const auto execute = [](Database& db, const Statement& statement) {
    return db.Execute(statement.sql, statement.values);
  };
  return Use([&](Database& db) {
    if (write.size() == 1) return execute(db, write.front());
    return db.Transaction([&] {
      return std::ranges::all_of(write, [&](const Statement& one) { return execute(db, one); });
    });
  });
}

void ResultsDatabase::Read(const std::function<bool(Database&)>& work) {
  WritePending();
  Use(work);
}

ResultsDatabase::Outcome ResultsDatabase::Use(const std::function<bool(Database&)>& work) {
  const auto attempt = [&] {
    if (!up_to_date_) {
      // Another program may have had the file locked at start-up.
      up_to_date_ = MigrateResults(*db_);
      // Without its tables nothing can be written into a new file.
      if (!up_to_date_ && db_->locked()) return false;
    }
    return work(*db_);
  };
  if (!db_) return Outcome::kFailed;
  if (attempt()) return Outcome::kDone;
  if (db_->locked()) return Outcome::kLocked;
  platform::Warn("{}: {}", file_.string(), db_->last_error());
  if (db_->damaged()) {
    // A file that cannot even be renamed takes nothing more in this run.
    if (!ReplaceDamagedFile()) {
      Report(ResultsTrouble::Kind::kUnwritable, file_);
      return Outcome::kFailed;
    }
    if (attempt()) return Outcome::kDone;
  }
  if (db_->unwritable()) Report(ResultsTrouble::Kind::kUnwritable, db_->unwritable_file());
  return Outcome::kFailed;
}

bool ResultsDatabase::ReplaceDamagedFile() {
  db_.reset();
  std::string aside;
  for (int number = 1; aside.empty() || platform::FileExists(aside); ++number) {
    aside = fmt::format("{}.damaged-{}", file_.string(), number);
  }
  if (!platform::RenameFile(file_, aside)) return false;
  // The log may hold rows that the file does not yet.
  for (const char* suffix : {"-wal", "-shm"}) {
    platform::RenameFile(file_.string() + suffix, aside + suffix);
  }
  platform::Warn("the damaged results are kept as {}", aside);
  Report(ResultsTrouble::Kind::kDamaged, aside);
  Open();
  return true;
}

void ResultsDatabase::Report(ResultsTrouble::Kind kind, const Path& file) {
  if (reported_.insert(kind).second) troubles_.push_back({kind, file});
}

}  // namespace quillomar
