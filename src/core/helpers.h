#pragma once

#include <cstdint>
#include <string>

#include "core/platform_names.h"

namespace quillomar {

inline double distance(Vec2 a, Vec2 b) { return (a - b).length(); }

// The edges are inside; the rim is outside.
inline bool is_in_rect(Vec2 point, const Rect& rect) { return rect.Contains(point); }
inline bool is_in_circle(Vec2 point, Vec2 centre, double radius) {
  return distance(point, centre) < radius;
}

// "0:05", "2:05", "62:05".
std::string Sec2Min(int64_t seconds);
// The same as the screens show it: "2M 05S".
std::string MinutesAndSeconds(int64_t seconds);

// Covers `area` from the top left with copies of a picture at its own size, `step` apart, in a new
// group at the back of `parent`. Removing the group removes the tiles.
Handle<Group> tileBG(Group& parent, Vec2 area, const std::string& file = "tileBG.jpg",
                     Vec2 step = {100, 100});

}  // namespace quillomar
