#pragma once

#include "platform/display/geometry.h"

namespace platform {

// sRGB components from 0 to 1; the alpha is not multiplied in.
struct Color {
  double red = 1;
  double green = 1;
  double blue = 1;
  double alpha = 1;

  static constexpr Color Bytes(double red, double green, double blue) {
    return {red / 255, green / 255, blue / 255};
  }
  constexpr Color WithAlpha(double new_alpha) const { return {red, green, blue, new_alpha}; }

  // Relative luminance: 0 for black, 1 for white.
  double Luminance() const;

  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kClear{0, 0, 0, 0};

// A solid colour, or a gradient that runs from `first` to `second` in a direction.
struct Fill {
  enum class Direction { kDown, kUp, kRight, kLeft };

  Color first;
  Color second = first;
  Direction direction = Direction::kDown;

  // The colour at a point of the box that the fill covers.
  Color At(Vec2 point, const Rect& box) const;
};

}  // namespace platform
