#pragma once

#include <array>
#include <cstdint>

#include "platform/native/launch.h"

// What the game and the web view's helper process say to each other. They share a packet socket,
// which carries one WebMessage a packet, and a file in memory for the page's picture.
namespace platform {

inline constexpr int kWebSocketDescriptor = kFirstHandedDescriptor;
inline constexpr int kWebPictureDescriptor = kFirstHandedDescriptor + 1;
inline constexpr int kMaxWebPagePixels = 4096;  // Either way.

struct WebMessage {
  enum class Kind : int32_t {
    // To the helper.
    kOpen,  // `address`, x by y pixels large, at `zoom`.
    kClose,
    kClick,   // At x, y.
    kScroll,  // Whatever lies at x, y, by dx, dy.
    kPictureTaken,
    // To the game.
    kRequested,
    kRequestFailed,
    kCrashed,
    // The file holds x by y pixels like a Bitmap's, and is left alone until kPictureTaken.
    kPicture,
  };

  Kind kind;
  // Counts the openings, so that news of a page that has been closed can be told apart.
  int32_t page = 0;
  int32_t x = 0;
  int32_t y = 0;
  float dx = 0;
  float dy = 0;
  float zoom = 1;
  std::array<char, 2048> address{};
};

}  // namespace platform
