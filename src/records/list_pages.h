#pragma once

#include <optional>
#include <span>

#include "core/phrases.h"
#include "records/leaderboard.h"
#include "records/list_rows.h"

namespace quillomar {

// Where a button or the back key leads.
struct Link {
  const char* scene;
  Effect effect = Effect::kNone;
  bool clicks = false;
};

// One of the statistics and leaderboard screens.
struct ListPage {
  const char* scene;
  Phrase heading;
  ListRows (*rows)(const ListSource&);
  // In buttons, below the top of the scrolled content.
  double column_top = 0.6;
  Link previous;
  Link next;
  Link back{"mainmenu"};
  // "{}" stands for the word length.
  const char* share_title;
  // Where the e-mail's differs from the picture's.
  const char* mail_title = share_title;
  // Previous and Next step through the word lengths, and leave only for a length with no words.
  bool steps_through_lengths = false;
  // Its answer replaces the rows.
  std::optional<Leaderboard> board;
};

std::span<const ListPage> ListPages();

}  // namespace quillomar
