#pragma once

#include <string>
#include <string_view>

#include "drive/driver.h"

namespace quillomar {

// Carries out one line of the driver's language, and gives its answer as one line of JSON. A
// malformed command is answered with "ok": false. docs/driver.md lists the commands.
std::string Execute(Driver& driver, std::string_view line);

}  // namespace quillomar
