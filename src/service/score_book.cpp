#include "service/score_book.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/storage/files.h"

namespace quillomar {
namespace {

bool Better(const ScoreBook::Entry& one, const ScoreBook::Entry& other) {
  return one.score != other.score ? one.score > other.score : one.id < other.id;
}

// How every database file begins; an empty file is a database that has nothing yet.
constexpr std::string_view kDatabaseHeader{"SQLite format 3\0", 16};

// What a name ends in that only a folder can have, such as "a slash", or nothing.
std::optional<std::string> FolderEnding(const platform::Path& name) {
  if (!name.has_filename()) return "a slash";
  if (name.filename() == "." || name.filename() == "..") {
    return fmt::format("\"{}\"", name.filename().string());
  }
  return std::nullopt;
}

// Nothing if a folder can have files made in it by this process, as it runs now.
std::optional<std::string> WhyNotWritable(const platform::Path& folder) {
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return std::nullopt;
  return fmt::format("its folder {} cannot be written: {}", folder.string(), std::strerror(errno));
}

// The name that the database opens for one that ends in a slash or in ".", as SQLite reads it: the
// same without them. Nothing for one that ends in "..", which SQLite reads as the folder above:
// where that folder is missing, SQLite would make a file in its place, which it cannot open again.
std::optional<platform::Path> NameOpened(platform::Path name) {
  while (FolderEnding(name)) {
    if (name.filename() == ".." || name.parent_path() == name) return std::nullopt;
    name = name.parent_path();
  }
  return name;
}

// Why the book cannot be kept in `whole`, which is no link, or nothing if it can. A missing file is
// made when first needed, and so are the folders that lead to it if `folders_made`.
std::optional<std::string> WhyNoBookIn(const platform::Path& whole, bool folders_made) {
  struct stat about {};
  // Missing, or below a file.
  const auto absent = [] { return errno == ENOENT || errno == ENOTDIR; };
  if (stat(whole.c_str(), &about) != 0) {
    if (!absent()) return std::strerror(errno);
    platform::Path folder = whole.parent_path();
    int found = 0;
    while ((found = stat(folder.c_str(), &about)) != 0 && absent() && folders_made) {
      folder = folder.parent_path();
    }
    if (found != 0) return std::strerror(errno);
    if (!S_ISDIR(about.st_mode)) return fmt::format("{} is not a folder", folder.string());
    return WhyNotWritable(folder);
  }
  if (S_ISDIR(about.st_mode)) return "it is a folder";
  if (!S_ISREG(about.st_mode)) return "it is not a regular file";
  const int descriptor = open(whole.c_str(), O_RDWR | O_CLOEXEC);
  if (descriptor < 0) return std::strerror(errno);
  std::array<char, kDatabaseHeader.size()> header{};
  const ssize_t count = read(descriptor, header.data(), header.size());
  close(descriptor);
  if (count != 0 &&
      std::string_view(header.data(), std::max<ssize_t>(count, 0)) != kDatabaseHeader) {
    return "it is not a database";
  }
  // Its journal is written beside it.
  return WhyNotWritable(whole.parent_path());
}

// Where the book is kept instead of `whole`, a name that ends as only a folder's can, said as in
// "the scores are kept in /srv/scores instead", or nothing if it cannot be kept at all. No folder
// is made for it.
std::optional<std::string> KeptInstead(const platform::Path& whole) {
  const auto opened = NameOpened(whole);
  if (!opened) return std::nullopt;
  // SQLite follows a link there too.
  const platform::Path kept = platform::LinkTarget(*opened);
  if (FolderEnding(kept) || WhyNoBookIn(kept, false)) return std::nullopt;
  std::error_code error;
  return fmt::format("the scores are kept in {} instead{}", kept.string(),
                     std::filesystem::exists(kept, error) ? "" : ", a file made when first needed");
}

}  // namespace

std::optional<std::string> ScoreBook::WhyUnusable(const platform::Path& file) {
  if (file.empty()) {
    return "the name is empty, so no scores are kept: each player, score and board asked of the "
           "service is refused, and the packs and the lobby are served as ever";
  }
  if (const auto ending = FolderEnding(file)) {
    return fmt::format("it ends in {}, which names a folder", *ending);
  }
  // The database is opened, and its journal written, where a link leads.
  const platform::Path whole = platform::LinkTarget(std::filesystem::absolute(file));
  if (const auto ending = FolderEnding(whole)) {
    const std::string why = fmt::format("it leads to {}, which ends in {} and so names a folder",
                                        whole.string(), *ending);
    const auto kept = KeptInstead(whole);
    return kept ? why + "; " + *kept : why;
  }
  return WhyNoBookIn(whole, true);
}

bool ScoreBook::Open() {
  if (database_) return true;
  // Such a name would have a folder made in its place.
  if (FolderEnding(file_)) return false;
  // Nor is one made for a link that leads to such a name. The database follows the link itself,
  // and uses or makes the file so named without its ending, as earlier versions stored the scores
  // so; but not for an ending of "..".
  const platform::Path target = platform::LinkTarget(file_);
  if (!FolderEnding(target)) {
    platform::MakeDirectories(target.parent_path());
  } else if (!NameOpened(target)) {
    return false;
  }
  database_.emplace(file_);
  // The indexes let a board read only the rows that it shows, however many there are: the
  // all-time board walks the scores from the top, and a window walks each of its days so.
  const bool ready =
      database_->Execute(
          "CREATE TABLE IF NOT EXISTS players (unique_id TEXT PRIMARY KEY, username TEXT, "
          "platform TEXT)") &&
      database_->Execute(
          "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, unique_id TEXT, "
          "username TEXT, platform TEXT, score INTEGER, data TEXT, day TEXT)") &&
      database_->Execute("CREATE INDEX IF NOT EXISTS scores_by_score ON scores (score DESC, id)") &&
      database_->Execute(
          "CREATE INDEX IF NOT EXISTS scores_by_day ON scores (day, score DESC, id)");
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

std::unique_ptr<platform::Database> ScoreBook::TakeReader() {
  {
    const std::lock_guard lock(mutex_);
    if (!Open()) return nullptr;
  }
  {
    const std::lock_guard lock(readers_mutex_);
    if (!readers_.empty()) {
      auto reader = std::move(readers_.back());
      readers_.pop_back();
      return reader;
    }
  }
  return std::make_unique<platform::Database>(file_);
}

void ScoreBook::GiveBack(std::unique_ptr<platform::Database> reader) {
  const std::lock_guard lock(readers_mutex_);
  readers_.push_back(std::move(reader));
}

std::optional<std::vector<ScoreBook::Entry>> ScoreBook::BestScores(const std::string& first_day,
                                                                   const std::string& last_day,
                                                                   int64_t limit) {
  auto reader = TakeReader();
  if (!reader) return std::nullopt;
  const std::string count = std::to_string(limit);
  std::vector<Entry> best;
  const auto keep = [&best](const platform::Row& row) {
    best.push_back({row.Text(0), row.Integer(1), row.Integer(2)});
  };
  bool read = true;
  if (first_day <= kFirstDay && last_day >= kLastDay) {
    read = reader->Query("SELECT username, score, id FROM scores ORDER BY score DESC, id LIMIT ?",
                         {count}, keep);
  } else {
    // Day by day, from the window's first day that has scores to its next: each day gives its
    // best, and the best of those are the window's.
    const auto next_day = [&](const std::string& after, const char* comparison) {
      std::optional<std::string> found;
      read = read && reader->Query(std::string("SELECT day FROM scores WHERE day ") + comparison +
                                       " ? AND day <= ? ORDER BY day LIMIT 1",
                                   {after, last_day},
                                   [&found](const platform::Row& row) { found = row.Text(0); });
      return found;
    };
    for (auto day = next_day(first_day, ">="); read && day; day = next_day(*day, ">")) {
      read = reader->Query(
          "SELECT username, score, id FROM scores WHERE day = ? ORDER BY score DESC, id LIMIT ?",
          {*day, count}, keep);
      std::ranges::sort(best, Better);
      if (std::ssize(best) > limit) best.resize(limit);
    }
  }
  if (!read) {
    // A reader that failed may be left in a state of its own; the next board opens another.
    return std::nullopt;
  }
  GiveBack(std::move(reader));
  return best;
}

}  // namespace quillomar
