#pragma once

#include <string>

namespace quillomar {

// The text of the table that games are dealt from: 99,999 lines, each from "001" to "999". It must
// never change, or every game number would deal a different game.
std::string RandomTableText();

}  // namespace quillomar
