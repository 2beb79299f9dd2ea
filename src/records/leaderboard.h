#pragma once

#include <optional>
#include <set>

#include "online/score_service.h"
#include "records/list_rows.h"

namespace quillomar {

// What sets one online leaderboard apart from the others.
struct Leaderboard {
  std::optional<DateWindow> window;
  // Part of the names of its two cache files.
  const char* cache;
  const char* empty_notice = "NO SCORES AVAILABLE";
};

// What a board shows until its answer comes.
ListRows WaitingRows(const ListSource& source);

// The ranked names beside their scores, which are then cached in `cache_directory`. After a failure
// or an empty answer, the cached list under a notice. A cache that is not a regular file, or may
// not be written, is left as it is; `left_alone` holds those already told of.
Columns BoardColumns(const Leaderboard& board, const BestScores& answer,
                     const Path& cache_directory, Language language, std::set<Path>& left_alone);

}  // namespace quillomar
