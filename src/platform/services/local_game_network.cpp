/*
 * Plays the part of the game networks on one machine. Init marks a network as signed in after a
 * wait, and this mark, kept in memory only, decides whether scores and unlocks are taken and
 * whether pages have content. Accepted entries go into the ledger; ranks and unlocks are worked
 * out from it anew for each request, with titles and sort direction from the catalogue. The Show
 * methods build sections and hand them to Open, which emits a finished page.
 */
#include "platform/services/local_game_network.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

namespace platform {
namespace {

using Entry = NetworkLedger::Entry;
using Kind = NetworkLedger::Kind;

constexpr double kSignInMs = 400;
constexpr int kRanksShown = 10;

// Indexed by the value of Network, as the next array is by TimeScope, so the order has to follow
// the enums. The lookups use at, which throws for a value past the end.
constexpr std::array kNetworkNames = {"Game Center", "OpenFeint", "Papaya"};
constexpr std::array kTimeScopeNames = {"today", "this week", "all time"};

bool IsWithin(TimeScope time_scope, std::chrono::days age) {
  if (time_scope == TimeScope::kAllTime) return true;
  // Counts calendar days, not hours: for the week an age of 6 days passes and 7 does not, and for
  // today the entry must not be even one day old.
  return age < std::chrono::days(time_scope == TimeScope::kWeek ? 7 : 1);
}

std::string ValueText(const NetworkScore& score) {
  return score.display_text.empty() ? std::to_string(score.value) : score.display_text;
}

NetworkCatalogue::Item Find(const std::vector<NetworkCatalogue::Item>& items, Network network,
                            const std::string& id) {
  const auto found = std::ranges::find_if(
      items, [&](const auto& item) { return item.network == network && item.id == id; });
  // An unregistered leaderboard gets lowest_wins as false here, so its highest score leads.
  return found != items.end() ? *found : NetworkCatalogue::Item{network, id, id};
}

}  // namespace

LocalGameNetwork::LocalGameNetwork(Loop& loop, Calendar calendar, Path file, std::string player,
                                   NetworkCatalogue catalogue)
    : calendar_(std::move(calendar)),
      player_(player.empty() ? "Player" : std::move(player)),
      catalogue_(std::move(catalogue)),
      ledger_(std::move(file)),
      scope_(loop) {}

void LocalGameNetwork::Init(Scope& scope, Network network, const NetworkKeys&, Listener listener) {
  scope_.After(kSignInMs, [this, network] { signed_in_.insert(network); });
  if (listener) scope.After(kSignInMs, [listener = std::move(listener)] { listener(true); });
}

void LocalGameNetwork::UnlockAchievement(Network network, const std::string& achievement) {
  // An unlock counts once: a repeat adds no entry and emits no signal. If the ledger does not take
  // the entry, the achievement stays locked, so a later call tries again.
  if (!signed_in_.contains(network) || IsUnlocked(network, achievement)) return;
  if (ledger_.Add({network, Kind::kUnlock, achievement, Today(), {player_}})) {
    achievement_unlocked.Emit(Find(catalogue_.achievements, network, achievement).title);
  }
}

void LocalGameNetwork::SubmitScore(Scope& scope, Network network, const std::string& leaderboard,
                                   int64_t value, const std::string& display_text,
                                   Listener listener) {
  // The entry is written at once, and only the answer waits for the loop. Before the sign-in the
  // ledger is not touched, and the listener gets false.
  const bool kept =
      signed_in_.contains(network) &&
      ledger_.Add({network, Kind::kScore, leaderboard, Today(), {player_, value, display_text}});
  if (listener) scope.After(0, [kept, listener = std::move(listener)] { listener(kept); });
}

void LocalGameNetwork::LoadScores(Scope& scope, Network network, const ScoreQuery& query,
                                  ScoresListener listener) {
  if (!listener) return;
  const bool signed_in = signed_in_.contains(network);
  std::vector<NetworkScore> scores;
  if (signed_in) {
    std::ranges::transform(Ranking(network, query), std::back_inserter(scores), &Entry::score);
  }
  scope.After(0, [=, listener = std::move(listener)] { listener(signed_in, scores); });
}

void LocalGameNetwork::ShowLeaderboards(Network network, const std::string& leaderboard,
                                        TimeScope time_scope) {
  std::vector<NetworkPage::Section> sections;
  if (!leaderboard.empty()) {
    // The requested board comes first, even if it is unregistered and has no scores. The loop
    // below then passes over it, so that it does not appear twice.
    sections.push_back(
        BoardSection(Find(catalogue_.leaderboards, network, leaderboard), time_scope));
  }
  for (const Item& board : Items(network, Kind::kScore)) {
    if (board.id != leaderboard) sections.push_back(BoardSection(board, time_scope));
  }
  Open(network, "Leaderboards", std::move(sections));
}

void LocalGameNetwork::ShowAchievements(Network network) {
  Open(network, "Achievements", {AchievementSection(network)});
}

void LocalGameNetwork::ShowDashboard(Network network) {
  NetworkPage::Section records{"Records"};
  for (const Item& board : Items(network, Kind::kScore)) {
    // The defaults of ScoreQuery ask for ranks 1 to 1 of all time, so this holds one entry at
    // most.
    const std::vector<Entry> best = Ranking(network, {board.id});
    records.rows.push_back(
        {board.title, best.empty() ? "None yet" : ValueText(best[0].score), best.empty()});
  }
  NetworkPage::Section achievements = AchievementSection(network);
  // The heading has been made by now, so it still counts the locked ones: "2 of 5 achievements"
  // above two rows. With none unlocked, no row is left and Open drops the section.
  std::erase_if(achievements.rows, [](const NetworkPage::Row& row) { return row.dimmed; });
  Open(network, "Dashboard", {std::move(records), std::move(achievements)});
}

std::chrono::local_days LocalGameNetwork::Today() const {
  return std::chrono::floor<std::chrono::days>(calendar_());
}

// The network's registered leaderboards or achievements, and then any others that it was sent.
std::vector<LocalGameNetwork::Item> LocalGameNetwork::Items(Network network, Kind kind) const {
  auto items = kind == Kind::kScore ? catalogue_.leaderboards : catalogue_.achievements;
  std::erase_if(items, [&](const Item& item) { return item.network != network; });
  // The list is checked as it grows, so an unregistered identifier with many entries is added just
  // once.
  for (const Entry& entry : ledger_.Entries(network, kind)) {
    if (std::ranges::count(items, entry.id, &Item::id) == 0) {
      items.push_back({network, entry.id, entry.id});
    }
  }
  return items;
}

bool LocalGameNetwork::IsUnlocked(Network network, const std::string& achievement) const {
  return std::ranges::count(ledger_.Entries(network, Kind::kUnlock), achievement, &Entry::id) > 0;
}

std::vector<Entry> LocalGameNetwork::Ranking(Network network, const ScoreQuery& query) const {
  const auto today = Today();
  // Scores are not merged by player: each submission takes a rank of its own.
  std::vector<Entry> entries = ledger_.Entries(network, Kind::kScore);
  std::erase_if(entries, [&](const Entry& entry) {
    return entry.id != query.leaderboard || !IsWithin(query.time_scope, today - entry.day);
  });
  const bool lowest_wins = Find(catalogue_.leaderboards, network, query.leaderboard).lowest_wins;
  // The entries come oldest first, and each ranks below all that are as good: they came before it.
  // Its position settles that in a plain sort, which stays n log n on a board of years of play;
  // the library's stable sort is left out, as clang warns of its insides.
  struct Place {
    int64_t value;
    size_t position;
  };
  std::vector<Place> places;
  places.reserve(entries.size());
  for (size_t position = 0; position < entries.size(); ++position) {
    places.push_back({entries[position].score.value, position});
  }
  std::ranges::sort(places, [lowest_wins](const Place& a, const Place& b) {
    if (a.value != b.value) return lowest_wins ? a.value < b.value : a.value > b.value;
    return a.position < b.position;
  });
  // Turns ranks, which count from 1, into a half-open range of positions. Of 5 entries, ranks 2 to
  // 3 give first 1 and last 3, and ranks 4 to 9 give 3 and 5. As first is held at or below last, a
  // range past the end gives an empty result.
  const int last = std::clamp(query.last_rank, 0, static_cast<int>(places.size()));
  const int first = std::clamp(query.first_rank - 1, 0, last);
  std::vector<Entry> ranked;
  ranked.reserve(last - first);
  for (int rank = first; rank < last; ++rank) {
    ranked.push_back(std::move(entries[places[rank].position]));
  }
  return ranked;
}

NetworkPage::Section LocalGameNetwork::BoardSection(const Item& board, TimeScope time_scope) const {
  NetworkPage::Section section{
      fmt::format("{}, {}", board.title, kTimeScopeNames.at(static_cast<size_t>(time_scope)))};
  for (const Entry& entry : Ranking(board.network, {board.id, time_scope, 1, kRanksShown})) {
    section.rows.push_back({fmt::format("{}.  {}", section.rows.size() + 1, entry.score.player),
                            ValueText(entry.score)});
  }
  if (section.rows.empty()) section.rows.push_back({.label = "No scores yet", .dimmed = true});
  return section;
}

NetworkPage::Section LocalGameNetwork::AchievementSection(Network network) const {
  NetworkPage::Section section;
  for (const Item& achievement : Items(network, Kind::kUnlock)) {
    const bool unlocked = IsUnlocked(network, achievement.id);
    section.rows.push_back({achievement.title, unlocked ? "Unlocked" : "Locked", !unlocked});
  }
  // A row is dimmed exactly when its achievement is locked, so the rows themselves hold the count.
  const auto unlocked = std::ranges::count(section.rows, false, &NetworkPage::Row::dimmed);
  section.heading = fmt::format("{} of {} achievements", unlocked, section.rows.size());
  return section;
}

void LocalGameNetwork::Open(Network network, const std::string& title,
                            std::vector<NetworkPage::Section> sections) {
  const char* name = kNetworkNames.at(static_cast<size_t>(network));
  // Has to go before the messages below, which are sections without rows and would be erased as
  // well. The sign-in message replaces whatever was built.
  std::erase_if(sections, [](const auto& section) { return section.rows.empty(); });
  if (!signed_in_.contains(network)) {
    sections = {{"Not signed in"}};
  } else if (sections.empty()) {
    sections = {{"Nothing here yet"}};
  }
  page_opened.Emit({title, fmt::format("{}, on this computer only", name), std::move(sections)});
}

}  // namespace platform
