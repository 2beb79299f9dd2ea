/*
 * Signs the game in to its networks and passes on achievements and scores. Sign-in raises a flag
 * for each network, at once or when Game Center answers. Submit goes by those flags alone, whereas
 * Unlock goes by the player's settings first. Requests run on the engine's scope and their results
 * never come back to the caller.
 */
#include "core/networks.h"

#include <string>
#include <tuple>
#include <utility>

#include "core/network_boards.h"

namespace quillomar {
namespace {

// For the requests whose answers are of no use to the game.
constexpr auto requestCallback = [](const auto&...) {};

}  // namespace

void Networks::SignIn(Network network) {
  // Game Center has no line here, because its flag waits for gameCenterInitCallback.
  if (network == Network::kOpenFeint) loggedIntoOPEN = true;
  if (network == Network::kPapaya) loggedIntoPAP = true;
  Init(network);
}

void Networks::SignInAsChosen() {
  if (settings_.UseOpenFeint) {
    SignIn(Network::kOpenFeint);
  } else if (settings_.UseGameCenter) {
    SignIn(Network::kGameCenter);
  }
}

void Networks::Init(Network network) {
  switch (network) {
    case Network::kGameCenter:
      return client().Init(engine_.scope, network, {},
                           [this](bool succeeded) { gameCenterInitCallback(succeeded); });
    case Network::kOpenFeint:
      return client().Init(engine_.scope, network,
                           {services_.openfeint_product_key, services_.openfeint_product_secret,
                            services_.openfeint_display_name, services_.openfeint_app_id},
                           {});
    case Network::kPapaya:
      return client().Init(engine_.scope, network, {.key = services_.papaya_key}, {});
  }
}

void Networks::gameCenterInitCallback(bool succeeded) {
  // The setting is read again because the answer comes later, and the player may have opted out
  // meanwhile.
  if (!succeeded || !settings_.UseGameCenter) return;
  loggedIntoGC = true;
  client().LoadScores(engine_.scope, Network::kGameCenter,
                      {.leaderboard = kBestGameBoard.game_center_id, .last_rank = 3},
                      requestCallback);
}

void Networks::Unlock(Achievement achievement) {
  if (settings_.UseGameCenter) {
    // An achievement reached before sign-in completes is dropped here; it doesn't go to OpenFeint
    // instead.
    if (!loggedIntoGC) return;
    client().UnlockAchievement(Network::kGameCenter, achievement.game_center_id());
  } else if (settings_.UseOpenFeint) {
    client().UnlockAchievement(Network::kOpenFeint, achievement.openfeint_id());
  }
}

void Networks::Submit(const GameRecords& records) {
  using Listener = platform::GameNetwork::Listener;
  const std::tuple<NetworkBoard, int, Listener> scores[] = {
      {kFastestLevelBoard, records.fastest_level, nullptr},
      {kHighestLevelBoard, records.highest_level, nullptr},
      {kLongestGameBoard, records.longest_game, nullptr},
      // Only the best game's submission is given a listener, which does nothing.
      {kBestGameBoard, records.best_game, requestCallback},
  };
  for (const auto& [board, value, answered] : scores) {
    // Each score goes to one network at most: with both flags set, OpenFeint gets it and Game
    // Center doesn't. OpenFeint is also given the number as display text, 125 as "125".
    if (loggedIntoOPEN) {
      client().SubmitScore(engine_.scope, Network::kOpenFeint, board.openfeint_id, value,
                           std::to_string(value), {});
    } else if (loggedIntoGC) {
      client().SubmitScore(engine_.scope, Network::kGameCenter, board.game_center_id, value, "",
                           answered);
    }
  }
}

}  // namespace quillomar
