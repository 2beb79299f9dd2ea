/*
 * Joins two 32-bit draws from the system's random device into one seed.
 */
#include "platform/loop/random.h"

#include <random>

namespace platform {

uint64_t FreshSeed() {
  std::random_device device;
  return static_cast<uint64_t>(device()) << 32 | device();
}

}  // namespace platform
