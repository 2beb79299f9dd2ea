#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/storage/files.h"

struct SDL_Surface;

namespace platform {

// Pixels in memory, row by row from the top, with the alpha multiplied into the colours. That
// keeps transparent pixels from darkening their neighbours when a picture is filtered.
struct Bitmap {
  struct Pixel {
    uint8_t blue, green, red, alpha;
  };

  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  static std::optional<Bitmap> Load(const Path& path);
  // Frees the surface. A null one gives an empty bitmap.
  static Bitmap Adopt(SDL_Surface* surface);

  // As JPEG if the name ends in ".jpg", and otherwise as PNG.
  bool Save(const Path& path) const;

  Bitmap Halved() const;
  bool IsOpaque() const;
};

}  // namespace platform
