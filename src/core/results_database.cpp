#include "core/results_database.h"

#include <fmt/core.h>

#include "core/rating.h"
#include "core/results_schema.h"
#include "platform/log.h"

namespace quillomar {

using platform::Database;

void ResultsDatabase::SetUpResultsDatabase() {
  Open();
  // The player hears at once of a file that is only read.
  if (db_->unwritable()) Report(ResultsTrouble::Kind::kUnwritable, db_->unwritable_file());
  Use([this](Database&) { return up_to_date_; });
}

void ResultsDatabase::AddGame(const GameState& game, Language language, LocalTime set_up_at) {
  Use([&](Database& db) {
    return db.Execute("INSERT INTO gameresults VALUES (NULL, ?, ?, ?, ?, '0', '0', '0', ?, '0')",
                      {DateKey(set_up_at), TimeKey(set_up_at), game.GameID, game.GameSeed.text,
                       LanguageKey(language)});
  });
}

void ResultsDatabase::AddWord(const GameState& game, Language language, const std::string& word,
                              int score, LocalTime accepted_at) {
  Use([&](Database& db) {
    return db.Execute(
        "INSERT INTO worddata VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?)",
        {DateKey(accepted_at), TimeKey(accepted_at), game.GameID, game.GameSeed.text, word,
         std::to_string(score), std::to_string(game.level), LanguageKey(language)});
  });
}

void ResultsDatabase::AddLevel(const GameState& game, Language language, LocalTime ended_at) {
  using std::to_string;
  const auto rewrite_totals = [&](Database& db) {
    return db.Execute(
        "UPDATE gameresults SET words = ?, score = ?, gametime = ?, quillomar = ? WHERE gameid = ?",
        {to_string(game.GameWordsCorrect.size()), to_string(game.score), to_string(game.GameTime),
         AveragesOf(GameTally(game)).rating, game.GameID});
  };
  const auto add_level = [&](Database& db) {
    return db.Execute("INSERT INTO levelresults VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {DateKey(ended_at), TimeKey(ended_at), game.GameID, to_string(game.level),
                       to_string(game.LevelWordsCorrect.size()), to_string(game.levelscore),
                       to_string(game.LastLevelTime), LanguageKey(language),
                       AveragesOf(LevelTally(game)).rating});
  };
  Use([&](Database& db) {
    return db.Transaction([&] { return rewrite_totals(db) && add_level(db); });
  });
}

void ResultsDatabase::Open() {
  db_.emplace(file_);
  up_to_date_ = false;
}

void ResultsDatabase::Use(const std::function<bool(Database&)>& work) {
  const auto attempt = [&] {
    // Another copy of the game may have had the file locked at start-up.
    up_to_date_ = up_to_date_ || MigrateResults(*db_);
    return work(*db_);
  };
  if (!db_ || attempt()) return;
  platform::Warn("{}: {}", file_.string(), db_->last_error());
  if (db_->damaged()) {
    // A file that cannot even be renamed takes nothing more in this run.
    if (!ReplaceDamagedFile()) return Report(ResultsTrouble::Kind::kUnwritable, file_);
    if (attempt()) return;
  }
  if (db_->unwritable()) Report(ResultsTrouble::Kind::kUnwritable, db_->unwritable_file());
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
