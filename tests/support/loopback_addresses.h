#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

namespace quillomar {

// As many addresses of this machine, 127.1.0.1 onwards, none of which a test's players use.
inline std::vector<std::string> LoopbackAddresses(int count) {
  std::vector<std::string> addresses;
  addresses.reserve(count);
  for (int i = 0; i < count; ++i) {
    addresses.push_back(fmt::format("127.1.{}.{}", i / 200, 1 + i % 200));
  }
  return addresses;
}

}  // namespace quillomar
