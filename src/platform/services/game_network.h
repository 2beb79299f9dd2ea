#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/loop/scope.h"

namespace platform {

enum class Network { kGameCenter, kOpenFeint, kPapaya };
enum class TimeScope { kToday, kWeek, kAllTime };

// Game Center needs none of these, Papaya only the key and OpenFeint all four.
struct NetworkKeys {
  std::string key;
  std::string secret;
  std::string display_name;
  std::string application_id;
};

struct NetworkScore {
  std::string player;
  int64_t value = 0;
  // Shown in place of the value, if it is not empty.
  std::string display_text;
};

// Asks for a range of ranks, from 1, among the players of the whole world.
struct ScoreQuery {
  std::string leaderboard;
  TimeScope time_scope = TimeScope::kAllTime;
  int first_rank = 1;
  int last_rank = 1;
};

// The client of the game networks. A network takes no request until its sign-in has succeeded.
// Listeners may be empty, and are always called later, never from within the request.
class GameNetwork {
 public:
  using Listener = std::function<void(bool succeeded)>;
  using ScoresListener = std::function<void(bool succeeded, const std::vector<NetworkScore>&)>;

  virtual ~GameNetwork() = default;

  // Signs in. That goes on when the scope ends: only the listener is dropped.
  virtual void Init(Scope& scope, Network network, const NetworkKeys& keys, Listener listener) = 0;

  // Completes the achievement, which the network announces with a banner of its own.
  virtual void UnlockAchievement(Network network, const std::string& achievement) = 0;
  virtual void SubmitScore(Scope& scope, Network network, const std::string& leaderboard,
                           int64_t value, const std::string& display_text, Listener listener) = 0;
  virtual void LoadScores(Scope& scope, Network network, const ScoreQuery& query,
                          ScoresListener listener) = 0;

  // The network's own views, which lie over the game until the player closes them. The
  // leaderboards open on `leaderboard`, unless that is empty.
  virtual void ShowLeaderboards(Network network, const std::string& leaderboard,
                                TimeScope time_scope) = 0;
  virtual void ShowAchievements(Network network) = 0;
  virtual void ShowDashboard(Network network) = 0;
};

}  // namespace platform
