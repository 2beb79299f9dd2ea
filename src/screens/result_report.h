#pragma once

#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/launch_settings.h"
#include "core/networks.h"
#include "core/results_reader.h"
#include "platform/net/http_message.h"
#include "ui/columns.h"

// What is said of a level that has ended, and of its game: on the screen and to the outside world.

namespace quillomar {

// The level's statistics, the game's, and then the words, which come best first.
Columns ResultColumns(const GameState& game, Language language, const std::vector<WordEntry>& words,
                      bool with_level_row);

// The same as HTML, in English whatever the language of the words.
std::string ResultMailNote(const GameState& game, Language language,
                           const std::vector<WordEntry>& words);

platform::FormFields FeedStory(const GameState& game, const ServiceSettings& services);

// The fastest level is the all-time record if this game holds it, and otherwise its last level.
GameRecords RecordsOf(const GameState& game, const std::optional<LevelEntry>& fastest_ever);

}  // namespace quillomar
