/*
 * Formats durations for display and tiles a background picture.
 */
#include "core/helpers.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/display/image.h"

namespace quillomar {

std::string Sec2Min(int64_t seconds) {
  // Negative times show as "0:00".
  seconds = std::max<int64_t>(seconds, 0);
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

std::string MinutesAndSeconds(int64_t seconds) {
  std::string text = Sec2Min(seconds) + "S";
  return text.replace(text.find(':'), 1, "M ");
}

// Tiles may overhang the area: 640 x 960 at the default step takes 7 columns and 10 rows. Both
// parts of `step` must be above zero, or the loops never end.
Handle<Group> tileBG(Group& parent, Vec2 area, const std::string& file, Vec2 step) {
  const auto tiles = parent.Add<Group>();
  for (int row = 0; row * step.y < area.y; ++row) {
    for (int column = 0; column * step.x < area.x; ++column) {
      const auto tile = tiles->Add<Image>(file);
      tile->anchor = {0, 0};
      tile->position = Vec2(column, row) * step;
    }
  }
  tiles->ToBack();
  return tiles;
}

}  // namespace quillomar
