#pragma once

#include <string_view>

#include "core/dates.h"
#include "core/game_state.h"
#include "platform/loop/random.h"

// The three ways in which the main menu comes by a game number.

namespace quillomar {

// The day, the hour and the tenth of the hour: "07095" on the 7th at 09:35. Friends who press Play
// at about the same time get the same game.
GameNumber ProposedGameNumber(LocalTime now);

// A plain decimal is brought within range and loses its fraction, but keeps its leading zeros. Any
// other text stands for the sum of its bytes plus 1.
GameNumber TypedGameNumber(std::string_view text);

GameNumber ShuffledGameNumber(platform::Random& random);

}  // namespace quillomar
