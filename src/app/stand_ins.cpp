/*
 * Fills in for services that have no address configured, and lists the boards and achievements
 * that the networks offer. The constructor settles the addresses before the engine exists;
 * `FollowCalendar` then passes on the engine's time once there is one.
 */
#include "app/stand_ins.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/achievements.h"
#include "core/network_boards.h"
#include "platform/log.h"

namespace quillomar {

InProcessService::InProcessService(const platform::Directories& directories,
                                   ServiceSettings settings)
    : settings_(std::move(settings)) {
  // Pointers, so that the loop below changes the settings themselves.
  const std::array addresses{&settings_.player_base_address, &settings_.score_base_address,
                             &settings_.pack_base_address};
  std::string own_address;
  if (std::ranges::any_of(addresses, &std::string::empty)) {
    // The calendar reads a stored time because `Application` makes this object before its engine.
    service_.emplace(ServiceOptions{
        .api_key = settings_.ScoreoidAPIKEY,
        .game_id = settings_.ScoreoidGameID,
        .data_file = directories.documents / kServiceDataFile,
        .pack_directory = directories.resources.parent_path() / "packs" / "quillomar",
        .calendar = [this] { return now_.load(); }});
    own_address = service_->address().value_or("");
    if (own_address.empty()) platform::Warn("the stand-in service cannot listen on loopback");
  }
  // One closing slash is dropped, then the pack address alone gets one back: "host/packs" and
  // "host/packs/" both end as "host/packs/".
  for (std::string* address : addresses) {
    if (address->empty()) *address = own_address;
    if (address->ends_with('/')) address->pop_back();
  }
  settings_.pack_base_address += '/';
}

void InProcessService::FollowCalendar(platform::Engine& engine) {
  const auto look = [this, &engine] { now_ = engine.calendar(); };
  // Sets the time at once, without waiting for the first frame.
  look();
  engine.scope.EachFrame(look, platform::Phase::kInput);
}

platform::NetworkCatalogue MakeNetworkCatalogue() {
  using platform::Network;
  platform::NetworkCatalogue catalogue;
  for (const auto& [game_center_id, openfeint_id, title, lowest_wins] : kNetworkBoards) {
    catalogue.leaderboards.push_back({Network::kGameCenter, game_center_id, title, lowest_wins});
    catalogue.leaderboards.push_back({Network::kOpenFeint, openfeint_id, title, lowest_wins});
  }
  // Each achievement is listed once per network under one title, such as "7-letter word" for an
  // amount of 7.
  for (size_t i = 0; i < Achievement::kCount; ++i) {
    const Achievement achievement(i);
    const std::string title = fmt::format("{}{}", achievement.amount(),
                                          achievement.is_for_score() ? " points" : "-letter word");
    catalogue.achievements.push_back({Network::kGameCenter, achievement.game_center_id(), title});
    catalogue.achievements.push_back({Network::kOpenFeint, achievement.openfeint_id(), title});
  }
  return catalogue;
}

}  // namespace quillomar
