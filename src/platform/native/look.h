#pragma once

#include "platform/display/color.h"

// The colours that alerts, fields and the other native views share.

namespace platform::look {

inline constexpr Color kScrim{0, 0, 0, 0.22};
inline constexpr Fill kPanel{Color::Bytes(44, 48, 92), Color::Bytes(22, 24, 52)};
inline constexpr Color kPanelEdge = Color::Bytes(150, 165, 255);
inline constexpr Color kQuietText = Color::Bytes(214, 220, 248);
inline constexpr Fill kMainButton{Color::Bytes(70, 160, 255), Color::Bytes(24, 96, 220)};
inline constexpr Fill kOtherButton{Color::Bytes(104, 110, 156), Color::Bytes(66, 70, 112)};
inline constexpr double kCornerRadius = 26;

}  // namespace platform::look
