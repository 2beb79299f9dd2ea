#include "core/achievements.h"

#include <fmt/core.h>
#include <fmt/format.h>

#include <utility>
#include <vector>

#include "core/stored_lines.h"
#include "platform/log.h"

namespace quillomar {
namespace {

// The game writes 31 lines, none of them longer than 130 bytes.
constexpr size_t kLargestFile = 16 << 10;
// A frame never waits for another program that holds the lock.
constexpr std::chrono::milliseconds kNoWait{0};
// At the end of the run nothing is on the screen any more, and what is not saved then is lost. A
// copy of the game holds the lock for a small file's read and write, which a busy disk may stretch
// to seconds.
constexpr std::chrono::milliseconds kWaitAtExit{5000};

}  // namespace

int Achievement::amount() const {
  if (is_for_score()) return kScoreSteps[index_];
  return static_cast<int>(index_ - kScoreSteps.size()) + kShortestWord;
}

std::string Achievement::stored_key() const {
  return fmt::format("SettingAchievement{}{}", amount(), is_for_score() ? "Point" : "letterword");
}

std::string Achievement::game_center_id() const {
  return fmt::format("quillomar.{}{}", amount(), is_for_score() ? "Points" : "LetterWord");
}

std::string Achievement::openfeint_id() const {
  return std::to_string(is_for_score() ? 1615622 + 10 * index_
                                       : 1615762 + 10 * (index_ - kScoreSteps.size()));
}

Achievements::Achievements(Path file) : file_(std::move(file), kLargestFile) {
  flags_.fill("false");
}

void Achievements::LoadAchievements() {
  if (const auto text = file_.Read()) {
    Parse(*text);
  } else {
    SaveAchievements();
  }
}

bool Achievements::SaveAchievements() { return Save(kNoWait); }

bool Achievements::SaveHeld() { return !held_ || Save(kNoWait); }

void Achievements::SaveBeforeExit() {
  if (!held_ || Save(kWaitAtExit) || unsaved_.none()) return;
  std::vector<std::string> lost;
  for (size_t i = 0; i < unsaved_.size(); ++i) {
    const Achievement achievement(i);
    if (!unsaved_[i]) continue;
    lost.push_back(achievement.is_for_score()
                       ? fmt::format("{} points", achievement.amount())
                       : fmt::format("a {}-letter word", achievement.amount()));
  }
  platform::Warn(
      "{}: {} lost, as another program still holds its lock: {}", file_.path().string(),
      lost.size() == 1 ? "1 achievement is" : fmt::format("{} achievements are", lost.size()),
      fmt::join(lost, ", "));
}

bool Achievements::Reach(Achievement achievement) {
  const std::string before = std::exchange(flags_[achievement.index()], "true");
  // Already true: in the file, or counted when it was reached earlier in this run.
  if (before != "true") unsaved_.set(achievement.index());
  const bool first_time = before == "false";
  SaveAchievements();
  return first_time;
}

bool Achievements::Save(std::chrono::milliseconds patience) {
  if (file_.left_alone()) {
    held_ = false;
    return true;
  }
  // Another copy of the game may have reached something since this one read the file, and may be
  // saving it right now: the lock keeps it from writing between this copy's read and its write.
  const Path lock_file = file_.path().string() + ".lock";
  const platform::FileLock lock(lock_file, patience);
  if (lock.busy()) {
    if (!std::exchange(held_, true)) {
      platform::Warn("{} is held by another program: the achievements are saved once it lets go",
                     lock_file.string());
    }
    return false;
  }
  held_ = false;
  // Waiting would not mend this, and no other copy can take the lock either: saving without it is
  // what a copy that is alone would do.
  if (!lock.held() && !std::exchange(told_trouble_, true)) {
    platform::Warn("cannot lock {} ({}): the achievements are saved without it", lock_file.string(),
                   lock.trouble());
  }
  Achievements on_disk({});
  on_disk.Parse(file_.Read().value_or(""));
  for (size_t i = 0; i < flags_.size(); ++i) {
    if (on_disk.flags_[i] == "true") flags_[i] = "true";
  }
  if (file_.Write(Format())) unsaved_.reset();
  return true;
}

void Achievements::Parse(std::string_view text) {
  ForEachStoredLine(text, [this](std::string_view line) {
    for (size_t i = 0; i < flags_.size(); ++i) {
      const std::string key = Achievement(i).stored_key();
      if (line.find(key) == std::string_view::npos) continue;
      flags_[i] = line.substr(key.size());
      return;
    }
  });
}

std::string Achievements::Format() const {
  std::string text;
  for (size_t i = 0; i < flags_.size(); ++i) text += Achievement(i).stored_key() + flags_[i] + '\n';
  return text;
}

}  // namespace quillomar
