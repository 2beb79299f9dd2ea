#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/display/geometry.h"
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
  // For each row, the columns from the first that is not clear to just past the last; the two
  // are equal in a clear row.
  std::vector<std::pair<int, int>> InkInRows() const;
  // With `margin` clear pixels more on every side.
  Bitmap Padded(int margin) const;
  // The rim that copies of the picture make, each moved by `reach` pixels in one of `copies`
  // directions evenly around: white, as strong as the copies drawn over one another would be.
  Bitmap Rim(Vec2 reach, int copies) const;
  // Where the picture covers once moved by `offset` pixels and filtered as a texture is: white,
  // as strong as the picture's alpha.
  Bitmap Silhouette(Vec2 offset) const;
  // This picture drawn over another of its size.
  Bitmap Over(const Bitmap& below) const;
};

// The pictures are of one size. The upper half holds the fill over what lies black under it, which
// no tint changes: the rim unless told otherwise. The lower half holds what shows of the rim alone,
// as light that makes it white or, tinted, any colour. Both can be drawn from one texture, and so
// in one batch.
Bitmap StackOverRim(Bitmap fill, Bitmap rim);
Bitmap StackOverRim(Bitmap fill, Bitmap rim, const Bitmap& under);

}  // namespace platform
