#pragma once

#include <string>
#include <variant>

#include "platform/display/geometry.h"

namespace platform {

enum class TouchPhase { kBegan, kMoved, kEnded, kCancelled };

struct Touch {
  TouchPhase phase;
  Vec2 position;
  // Tells fingers apart. The mouse is finger 0.
  int id = 0;

  bool is_last() const { return phase == TouchPhase::kEnded || phase == TouchPhase::kCancelled; }
};

struct Wheel {
  Vec2 position;
  // Above 0 away from the user, which shows what lies further up.
  double notches;
};

enum class KeyPhase { kDown, kUp, kRepeat };

struct Key {
  // "back", "enter", "backspace", "delete", "left", "right", "up", "down", "home", "end",
  // "selectAll", or the key's own name in small letters.
  std::string name;
  KeyPhase phase = KeyPhase::kDown;
  // Empty where the device does not say.
  std::string device;

  bool IsBackPress() const { return name == "back" && phase == KeyPhase::kDown; }
};

// UTF-8 that was typed or pasted.
struct TypedText {
  std::string text;
};

enum class Orientation {
  kPortrait,
  kPortraitUpsideDown,
  kLandscapeLeft,
  kLandscapeRight,
  kFaceUp,
  kFaceDown,
};

constexpr bool IsLandscape(Orientation orientation) {
  return orientation == Orientation::kLandscapeLeft || orientation == Orientation::kLandscapeRight;
}
constexpr bool IsFlat(Orientation orientation) {
  return orientation == Orientation::kFaceUp || orientation == Orientation::kFaceDown;
}

using InputEvent = std::variant<Touch, Wheel, Key, TypedText, Orientation>;

}  // namespace platform
