#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/database.h"

namespace quillomar {

// The score service's players and scores, in a database that is opened when first needed. Any
// thread may call it, and boards are read while scores are written. Days are written as
// 2026-03-07.
class ScoreBook {
 public:
  struct Player {
    std::string username;
    std::string platform;
    std::string unique_id;
  };
  struct Entry {
    std::string username;
    int64_t score = 0;
    // The order in which the scores came, which settles a tie.
    int64_t id = 0;
  };

  // Every day that a score can have lies between these.
  static constexpr char kFirstDay[] = "0000-01-01";
  static constexpr char kLastDay[] = "9999-12-31";

  explicit ScoreBook(platform::Path file) : file_(std::move(file)) {}

  // Why the book cannot be kept in `file`, such as "it is a folder", or nothing if it can. Where it
  // is kept instead, if anywhere, follows the reason. It only looks, and writes nothing.
  static std::optional<std::string> WhyUnusable(const platform::Path& file);

  // Each of these fails when the file cannot be used.
  bool AddPlayer(const Player& player);
  bool AddScore(const Player& player, int64_t score, const std::string& data,
                const std::string& day);
  // Highest first, and the earlier of two equal scores. Both days are included.
  std::optional<std::vector<Entry>> BestScores(const std::string& first_day,
                                               const std::string& last_day, int64_t limit);

 private:
  // With the writer's lock held.
  bool Open();
  // A connection of its own for a board, so that boards wait neither for writes nor for each
  // other. Nothing if the file cannot be used.
  std::unique_ptr<platform::Database> TakeReader();
  void GiveBack(std::unique_ptr<platform::Database> reader);

  platform::Path file_;
  std::mutex mutex_;  // The writer's.
  std::optional<platform::Database> database_;
  std::mutex readers_mutex_;
  std::vector<std::unique_ptr<platform::Database>> readers_;
};

}  // namespace quillomar
