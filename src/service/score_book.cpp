#include "service/score_book.h"

namespace quillomar {

bool ScoreBook::Open() {
  if (database_) return true;
  platform::MakeDirectories(file_.parent_path());
  database_.emplace(file_);
  const bool ready =
      database_->Execute(
          "CREATE TABLE IF NOT EXISTS players (unique_id TEXT PRIMARY KEY, username TEXT, "
          "platform TEXT)") &&
      database_->Execute(
          "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, unique_id TEXT, "
          "username TEXT, platform TEXT, score INTEGER, data TEXT, day TEXT)");
  if (!ready) database_.reset();
  return ready;
}

bool ScoreBook::AddPlayer(const Player& player) {
  const std::lock_guard lock(mutex_);
  return Open() && database_->Execute("INSERT OR REPLACE INTO players VALUES (?, ?, ?)",
                                      {player.unique_id, player.username, player.platform});
}

bool ScoreBook::AddScore(const Player& player, int64_t score, const std::string& data,
                         const std::string& day) {
  const std::lock_guard lock(mutex_);
  return Open() && database_->Execute("INSERT INTO scores VALUES (NULL, ?, ?, ?, ?, ?, ?)",
                                      {player.unique_id, player.username, player.platform,
                                       std::to_string(score), data, day});
}

std::optional<std::vector<ScoreBook::Entry>> ScoreBook::BestScores(const std::string& first_day,
                                                                   const std::string& last_day,
                                                                   int64_t limit) {
  const std::lock_guard lock(mutex_);
  std::vector<Entry> entries;
  const auto keep = [&](const platform::Row& row) {
    entries.push_back({row.Text(0), row.Integer(1)});
  };
  if (!Open() || !database_->Query("SELECT username, score FROM scores WHERE day BETWEEN ? AND ? "
                                   "ORDER BY score DESC, id LIMIT ?",
                                   {first_day, last_day, std::to_string(limit)}, keep)) {
    return std::nullopt;
  }
  return entries;
}

}  // namespace quillomar
