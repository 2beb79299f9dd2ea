#pragma once

#include <array>
#include <bitset>
#include <chrono>
#include <string>
#include <string_view>

#include "core/platform_names.h"
#include "platform/storage/stored_file.h"

namespace quillomar {

inline constexpr std::array kScoreSteps{100, 200, 300,  400,  500,  600, 700,
                                        800, 900, 1000, 1500, 2000, 2500};
inline constexpr int kShortestWord = 3;
inline constexpr int kLongestHonouredWord = 20;

// One of the 31 achievements: reaching a score, or a word of a length.
class Achievement {
 public:
  static constexpr size_t kCount = kScoreSteps.size() + kLongestHonouredWord - kShortestWord + 1;

  // In the order of the file.
  explicit Achievement(size_t index) : index_(index) {}
  static Achievement ForScoreStep(size_t step) { return Achievement(step); }
  static Achievement ForWordLength(size_t length) {
    return Achievement(kScoreSteps.size() + length - kShortestWord);
  }

  size_t index() const { return index_; }
  bool is_for_score() const { return index_ < kScoreSteps.size(); }
  // The points, or the letters.
  int amount() const;

  std::string stored_key() const;
  std::string game_center_id() const;
  std::string openfeint_id() const;

 private:
  size_t index_;
};

// Which achievements the player has ever reached: the flags of "Achievements.txt".
//
// Copies of the game that share the file take turns through the lock beside it, and a save keeps
// what another copy has reached and saved in the meantime. No save during the game waits for
// another program that holds the lock: what it keeps from the file stays in memory, and is written
// with the lock by the next save, by SaveHeld, or at the end of the run by SaveBeforeExit.
class Achievements {
 public:
  explicit Achievements(Path file);

  // Creates the file if there is none. One that is there but cannot be read is left as it is for
  // the whole run, and the achievements of the run are not saved.
  void LoadAchievements();
  // False when another program holds the lock, and the save is owed until it lets go.
  bool SaveAchievements();
  // Makes the save that another program's hold on the lock put off, if one is owed. False while it
  // still holds it.
  bool SaveHeld();
  // Waits a moment for the lock if a save is still owed, as nothing is on the screen any more, and
  // tells on standard error which achievements are lost if it is not had.
  void SaveBeforeExit();

  // Sets the flag and saves. Returns whether it was reached for the first time.
  bool Reach(Achievement achievement);

  // The same without the file.
  void Parse(std::string_view text);
  std::string Format() const;

 private:
  bool Save(std::chrono::milliseconds patience);

  platform::StoredFile file_;
  // As text, since whatever the file held is written back. Anything but "false" counts as reached.
  std::array<std::string, Achievement::kCount> flags_;
  // Reached in this run and not yet in the file, as far as this copy knows.
  std::bitset<Achievement::kCount> unsaved_;
  // The lock was held by another program at the last save.
  bool held_ = false;
  // Why the lock cannot be taken at all, once it has been told.
  bool told_trouble_ = false;
};

}  // namespace quillomar
