/*
 * Ties each leaderboard to its identifiers on two networks, as compile-time constants. Code that
 * needs one particular board names its constant, and code that treats them alike walks the array,
 * so a new board has to be added in both places.
 */
#pragma once

#include <array>

namespace quillomar {

// One of the leaderboards that the game has registered with the game networks.
struct NetworkBoard {
  const char* game_center_id;
  const char* openfeint_id;
  const char* title;
  // True where a smaller score ranks higher, as with the seconds of the fastest level.
  bool lowest_wins = false;
};

inline constexpr NetworkBoard kFastestLevelBoard{"quillomar.FastestLevel", "1137847",
                                                 "Fastest level (seconds)", true};
inline constexpr NetworkBoard kHighestLevelBoard{"quillomar.HighestLevel", "1137927",
                                                 "Highest level"};
inline constexpr NetworkBoard kLongestGameBoard{"quillomar.LongestGame", "1137857",
                                                "Longest game (seconds)"};
inline constexpr NetworkBoard kBestGameBoard{"quillomar.BestGame", "1118767", "Best game"};

inline constexpr std::array kNetworkBoards{kFastestLevelBoard, kHighestLevelBoard,
                                           kLongestGameBoard, kBestGameBoard};

}  // namespace quillomar
