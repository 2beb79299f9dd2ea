#include "core/achievements.h"

#include <fmt/core.h>

#include <utility>

#include "core/stored_lines.h"

namespace quillomar {
namespace {

// The game writes 31 lines, none of them longer than 130 bytes.
constexpr size_t kLargestFile = 16 << 10;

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

void Achievements::SaveAchievements() {
  if (file_.left_alone()) return;
  // Another copy of the game may have reached something since this one read the file, and may be
  // saving it right now: the lock keeps it from writing between this copy's read and its write.
  const platform::FileLock lock(file_.path().string() + ".lock");
  Achievements on_disk({});
  on_disk.Parse(file_.Read().value_or(""));
  for (size_t i = 0; i < flags_.size(); ++i) {
    if (on_disk.flags_[i] == "true") flags_[i] = "true";
  }
  file_.Write(Format());
}

bool Achievements::Reach(Achievement achievement) {
  const bool first_time = std::exchange(flags_[achievement.index()], "true") == "false";
  SaveAchievements();
  return first_time;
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
