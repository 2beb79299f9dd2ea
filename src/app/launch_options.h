#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/launch_settings.h"
#include "core/platform_names.h"
#include "platform/loop/calendar.h"
#include "platform/net/http_message.h"

namespace quillomar {

enum class Program { kGame, kDriver };

// What the command line and the configuration file ask for.
struct LaunchOptions {
  Program program = Program::kGame;
  // Empty for the user's XDG directories.
  Path home;
  // Holds "resources" and "packs". By default it is looked for beside the program.
  Path content;
  std::string device = "desktop";
  std::string user_name;
  bool landscape = false;
  BuildSwitches switches;
  ServiceSettings services;

  // The driver's own.
  std::optional<platform::LocalTime> date;
  std::optional<uint64_t> seed;
  // How long a request may make no real progress before it is given up.
  std::chrono::seconds stall_time = platform::kStallTime;
};

// Nothing if the arguments only asked for the help or the version, which has then been printed.
// Throws std::runtime_error with one line that names a bad option, value or configuration file.
std::optional<LaunchOptions> ParseLaunchOptions(Program program,
                                                std::vector<std::string> arguments);

}  // namespace quillomar
