#pragma once

#include "core/achievements.h"
#include "core/launch_settings.h"
#include "core/settings.h"
#include "platform/engine.h"

namespace quillomar {

using Network = platform::Network;

// What a finished game sends to the leaderboards. Times are whole seconds.
struct GameRecords {
  int fastest_level = 0;
  int highest_level = 0;
  int longest_game = 0;
  int best_game = 0;
};

// The game's dealings with Game Center, OpenFeint and Papaya. Nothing waits for a network, and
// what one refuses is neither reported nor sent again.
class Networks {
 public:
  Networks(platform::Engine& engine, const ServiceSettings& services, const Settings& settings)
      : engine_(engine), services_(services), settings_(settings) {}

  // Once set, they stay set for the run, even if the player opts out.
  bool loggedIntoGC = false;
  bool loggedIntoOPEN = false;
  bool loggedIntoPAP = false;

  // Game Center counts as signed in once it has said so; the other two, at once.
  void SignIn(Network network);
  // At the application's start: OpenFeint if the player has chosen it, or else Game Center.
  void SignInAsChosen();
  // Introduces the game to the network, and leaves the flags above as they are.
  void Init(Network network);

  // For an achievement reached for the first time.
  void Unlock(Achievement achievement);
  void Submit(const GameRecords& records);

 private:
  platform::GameNetwork& client() const { return *engine_.game_network; }
  void gameCenterInitCallback(bool succeeded);

  platform::Engine& engine_;
  const ServiceSettings& services_;
  const Settings& settings_;
};

}  // namespace quillomar
