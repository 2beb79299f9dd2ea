#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/services/game_network.h"
#include "platform/storage/files.h"

namespace platform {

// The file in which the local game network keeps what it was sent, as a line of JSON for each
// entry. It is only ever added to, and a line that cannot be understood is passed over.
class NetworkLedger {
 public:
  enum class Kind { kUnlock, kScore };
  struct Entry {
    Network network;
    Kind kind;
    std::string id;  // Of the achievement or the leaderboard.
    std::chrono::local_days day;
    NetworkScore score;
  };

  explicit NetworkLedger(Path file);

  // False, and nothing is kept, if the file cannot be written.
  bool Add(const Entry& entry);
  // Oldest first.
  std::vector<Entry> Entries(Network network, Kind kind) const;

 private:
  Path file_;
  std::vector<Entry> entries_;
  // Once found to be a file that is not to be written, for the rest of the run.
  bool left_alone_ = false;
};

}  // namespace platform
