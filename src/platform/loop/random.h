#pragma once

#include <cstdint>
#include <iterator>

namespace platform {

// A small pseudo-random generator (SplitMix64). Unlike the standard distributions, it draws the
// same values from a seed with every compiler.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }

  // From `low` to `high`, both included.
  int Between(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
  }

  // From `low` up to but not including `high`.
  double Real(double low, double high) {
    return low + (high - low) * static_cast<double>(Next() >> 11) * 0x1p-53;
  }

  // One element of a range that is not empty.
  template <class Range>
  const auto& Pick(const Range& range) {
    return range[Next() % std::size(range)];
  }

 private:
  uint64_t state_;
};

// A seed that differs from run to run.
uint64_t FreshSeed();

}  // namespace platform
