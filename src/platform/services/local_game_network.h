#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/loop/calendar.h"
#include "platform/services/game_network.h"
#include "platform/services/network_ledger.h"
#include "platform/services/network_page.h"

namespace platform {

// What an application has registered with the networks. An identifier that is missing here is
// taken all the same, and shown as it is.
struct NetworkCatalogue {
  struct Item {
    Network network;
    std::string id;
    std::string title;
    bool lowest_wins = false;  // Of a leaderboard.
  };

  std::vector<Item> leaderboards;
  std::vector<Item> achievements;
};

// Stands in for all three game networks on this machine alone: it signs the device's user in and
// keeps their unlocks and records in a file. It draws nothing itself.
class LocalGameNetwork : public GameNetwork {
 public:
  LocalGameNetwork(Loop& loop, Calendar calendar, Path file, std::string player,
                   NetworkCatalogue catalogue);

  void Init(Scope& scope, Network network, const NetworkKeys& keys, Listener listener) override;
  void UnlockAchievement(Network network, const std::string& achievement) override;
  void SubmitScore(Scope& scope, Network network, const std::string& leaderboard, int64_t value,
                   const std::string& display_text, Listener listener) override;
  void LoadScores(Scope& scope, Network network, const ScoreQuery& query,
                  ScoresListener listener) override;
  void ShowLeaderboards(Network network, const std::string& leaderboard,
                        TimeScope time_scope) override;
  void ShowAchievements(Network network) override;
  void ShowDashboard(Network network) override;

  Signal<void(const NetworkPage&)> page_opened;
  Signal<void(const std::string& title)> achievement_unlocked;

 private:
  using Item = NetworkCatalogue::Item;

  std::chrono::local_days Today() const;
  std::vector<Item> Items(Network network, NetworkLedger::Kind kind) const;
  bool IsUnlocked(Network network, const std::string& achievement) const;
  std::vector<NetworkLedger::Entry> Ranking(Network network, const ScoreQuery& query) const;
  NetworkPage::Section BoardSection(const Item& board, TimeScope time_scope) const;
  NetworkPage::Section AchievementSection(Network network) const;
  void Open(Network network, const std::string& title, std::vector<NetworkPage::Section> sections);

  Calendar calendar_;
  std::string player_;
  NetworkCatalogue catalogue_;
  NetworkLedger ledger_;
  std::set<Network> signed_in_;
  Scope scope_;
};

}  // namespace platform
