#pragma once

#include <string>
#include <vector>

#include "platform/display/geometry.h"

namespace platform {

// One picture of a sheet, in the sheet's pixels.
struct SpriteFrame {
  std::string name;
  Rect textureRect;
  // The picture's size before its transparent border was trimmed, and where the rest lies in it.
  Vec2 spriteSourceSize;
  Rect spriteColorRect;
  bool spriteTrimmed = false;
  bool textureRotated = false;
};

struct SpriteSheet {
  std::vector<SpriteFrame> frames;
  // Pixels to the content unit.
  double density = 1;
};

}  // namespace platform
