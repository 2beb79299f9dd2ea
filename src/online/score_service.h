#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shared.h"

// The three requests to the online score service. None is retried, and none is called off when the
// screen changes.

namespace quillomar {

// Registers the player, and submits the finished game's score. Without a player name neither sends
// anything, and the answers are ignored.
void createPlayer(Shared& shared);
void createScore(Shared& shared);

// The days from `days_back` before today up to today.
struct DateWindow {
  int days_back = 0;
  // Which of the two dates leads in the request.
  bool end_first = false;
};

// Both are the service's own text, and may hold anything.
struct BestScore {
  std::string name;
  std::string score;
};

// Best first. Nothing if no usable answer came.
using BestScores = std::optional<std::vector<BestScore>>;

// Without a window, asks for the best of all time. `answered` is dropped when `scope` ends.
void getBestScores(Shared& shared, Scope& scope, const std::optional<DateWindow>& window,
                   std::function<void(const BestScores&)> answered);

// Text that is no JSON is a failure, and JSON that is no array an empty list. An element that
// lacks its name or score is skipped, and no more are taken than were asked for.
BestScores ParseBestScores(std::string_view answer);

}  // namespace quillomar
