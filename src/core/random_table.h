#pragma once

#include <cstdint>
#include <vector>

#include "core/platform_names.h"
#include "platform/loop/random.h"

namespace quillomar {

// The shipped table of numbers from 1 to 999. Whatever must come out the same for a game number on
// every device is read from it. Entries count from 1.
class RandomTable {
 public:
  static constexpr int kEntries = 99999;
  static constexpr int kLargest = 999;

  // A table of fewer entries repeats, which lets a test spell out just the few that it needs.
  explicit RandomTable(std::vector<uint16_t> entries) : entries_(std::move(entries)) {}

  int operator[](int index) const { return entries_[(index - 1) % entries_.size()]; }

 private:
  std::vector<uint16_t> entries_;
};

// A reading position, which runs from 1 to `last` and then starts again.
class TablePosition {
 public:
  explicit TablePosition(int index = 1, int last = RandomTable::kEntries)
      : index_(index), last_(last) {}

  int index() const { return index_; }
  // Returns the new index.
  int Advance() { return index_ = index_ >= last_ ? 1 : index_ + 1; }

 private:
  int index_;
  int last_;
};

// Throws std::runtime_error if the file is missing, short or malformed.
RandomTable LoadRandomNumberFile(const Path& file);

// Writes a fresh table of the same form to "Random.txt" in `documents`. It becomes the game's only
// by being shipped.
bool MakeRandomNumberFile(const Path& documents, platform::Random& random);

}  // namespace quillomar
