#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/database.h"

namespace quillomar {

// The score service's players and scores, in a database that is opened when first needed. Any
// thread may call it. Days are written as 2026-03-07.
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
  };

  explicit ScoreBook(platform::Path file) : file_(std::move(file)) {}

  // Each of these fails when the file cannot be used.
  bool AddPlayer(const Player& player);
  bool AddScore(const Player& player, int64_t score, const std::string& data,
                const std::string& day);
  // Highest first, and the earlier of two equal scores. Both days are included.
  std::optional<std::vector<Entry>> BestScores(const std::string& first_day,
                                               const std::string& last_day, int64_t limit);

 private:
  bool Open();

  platform::Path file_;
  std::mutex mutex_;
  std::optional<platform::Database> database_;
};

}  // namespace quillomar
