#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drive/driver.h"
#include "drive/test_player.h"

namespace quillomar {

// Taps, drags, types, turns, suspends and presses back all over the game, with some help from the
// test player. The seed chooses the device, the switches and every move, so a run can be repeated.
class Monkey {
 public:
  static std::vector<std::string> OptionsFor(uint64_t seed);

  Monkey(Driver& game, uint64_t seed);

  // Throws std::runtime_error if a screen cannot be left or a resource is missing.
  void Run(int64_t frames);

  const std::set<std::string>& scenes_seen() const { return scenes_seen_; }
  int highest_level() const { return highest_level_; }

 private:
  void Move();
  void TapSomething();
  void Drag();
  void Type();
  void PlayAWhile();
  void FindTheWayHome();
  bool TapIfShown(const ScreenDump& screen, const std::string& picture);
  Vec2 Somewhere();
  const std::string& scene() const { return game_.engine().scenes.current(); }

  Driver& game_;
  platform::Random random_;
  std::optional<TestPlayer> player_;
  Language player_language_ = Language::kEnglish;
  std::set<std::string> scenes_seen_;
  int highest_level_ = 0;
  Scope scope_;
};

}  // namespace quillomar
