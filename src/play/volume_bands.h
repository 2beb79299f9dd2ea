#pragma once

#include <algorithm>
#include <array>

namespace quillomar {

// Not quite a seventh. Volumes are kept as floats, and stored settings rely on what this leaves.
inline constexpr double kVolumeStep = 0.14285714;

// A volume above the n-th of these is in band n.
inline constexpr std::array kVolumeBands{0.1428, 0.2587, 0.3741, 0.5142, 0.6571, 0.7999, 0.9452};

// From 1 to 7, or 0 for a volume too low for any band.
inline int VolumeBand(double volume) {
  return static_cast<int>(
      std::ranges::count_if(kVolumeBands, [&](double floor) { return volume > floor; }));
}

}  // namespace quillomar
