#pragma once

#include <fmt/core.h>

#include <cstdio>
#include <utility>

namespace platform {

// One line on standard error, for a failure that the game carries on after.
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
  // Not fmt::print, which throws when the stream itself cannot be written.
  std::fprintf(stderr, "warning: %s\n", fmt::format(format, std::forward<Args>(args)...).c_str());
}

}  // namespace platform
