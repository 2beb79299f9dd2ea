#include "core/results_schema.h"

#include <fmt/core.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/rating.h"

namespace quillomar {
namespace {

using platform::Database;
using platform::Row;

// Only `id` and `score` have a type. Every other column keeps the text that it is given.
struct Table {
  const char* name;
  const char* columns;
  bool rated;
};

constexpr Table kTables[] = {
    {"worddata", "gameseed, word, score INTEGER, level", false},
    {"gameresults", "gameseed, words, score INTEGER, gametime", true},
    {"levelresults", "levelid, words, score INTEGER, leveltime", true},
};

// The screens that go through every word of a language read them from an index alone.
constexpr const char* kIndexes[] = {
    "worddata_by_game ON worddata (gameid, level)",
    "worddata_by_day ON worddata (language, date, word, score)",
    "worddata_by_score ON worddata (language, score DESC, word)",
    "worddata_by_word ON worddata (language, word)",
    "gameresults_by_game ON gameresults (gameid)",
    "gameresults_by_day ON gameresults (language, date)",
    "levelresults_by_time ON levelresults (CAST(leveltime AS INTEGER))",
};

// Selects the id and the tally of every row that lacks a rating.
struct UnratedRows {
  const char* table;
  const char* query;
};

constexpr UnratedRows kUnratedRows[] = {
    {"gameresults",
     "SELECT id, words, (SELECT total(length(word)) FROM worddata WHERE gameid = g.gameid),"
     " score, gametime FROM gameresults AS g WHERE quillomar IS NULL"},
    {"levelresults",
     "SELECT id, words, (SELECT total(length(word)) FROM worddata"
     "  WHERE gameid = l.gameid AND level = l.levelid),"
     " score, leveltime FROM levelresults AS l WHERE quillomar IS NULL"},
};

bool HasRow(Database& db, const std::string& query, const Database::Values& values = {}) {
  bool found = false;
  db.Query(query + " LIMIT 1", values, [&](const Row&) { found = true; });
  return found;
}

bool AddMissingColumn(Database& db, const char* table, const char* column) {
  const auto has_column = [&] {
    return HasRow(db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?", {table, column});
  };
  // Another copy that starts at the same moment may add it first.
  return has_column() || db.Execute(fmt::format("ALTER TABLE {} ADD COLUMN {}", table, column)) ||
         has_column();
}

// Inserts go by position, so the language has to be added before the rating.
bool SetUpTable(Database& db, const Table& table) {
  return db.Execute(fmt::format("CREATE TABLE IF NOT EXISTS {} "
                                "(id INTEGER PRIMARY KEY, date, time, gameid, {}, language)",
                                table.name, table.columns)) &&
         AddMissingColumn(db, table.name, "language") &&
         (!table.rated || AddMissingColumn(db, table.name, "quillomar"));
}

bool FillLanguages(Database& db, const Table& table) {
  return !HasRow(db, fmt::format("SELECT 1 FROM {} WHERE language IS NULL", table.name)) ||
         db.Execute(
             fmt::format("UPDATE {} SET language = 'English' WHERE language IS NULL", table.name));
}

bool FillRatings(Database& db, const UnratedRows& unrated) {
  std::vector<Database::Values> ratings;
  const bool read = db.Query(unrated.query, {}, [&](const Row& row) {
    const Tally tally{row.Real(1), row.Real(2), row.Real(3), row.Real(4)};
    ratings.push_back({AveragesOf(tally).rating, row.Text(0)});
  });
  if (ratings.empty()) return read;
  const std::string update = fmt::format("UPDATE {} SET quillomar = ? WHERE id = ?", unrated.table);
  return db.Transaction([&] {
    return std::ranges::all_of(ratings, [&](const auto& row) { return db.Execute(update, row); });
  });
}

}  // namespace

bool MigrateResults(Database& db) {
  using std::ranges::all_of;
  const auto create_index = [&](const char* index) {
    return db.Execute(fmt::format("CREATE INDEX IF NOT EXISTS {}", index));
  };
  // The names of the files of held results that have been written, so that none is written twice.
  const char* const handed_over = "CREATE TABLE IF NOT EXISTS handedover (name TEXT PRIMARY KEY)";
  return all_of(kTables, [&](const Table& table) { return SetUpTable(db, table); }) &&
         db.Execute(handed_over) && all_of(kIndexes, create_index) &&
         all_of(kTables, [&](const Table& table) { return FillLanguages(db, table); }) &&
         all_of(kUnratedRows, [&](const UnratedRows& rows) { return FillRatings(db, rows); });
}

}  // namespace quillomar
