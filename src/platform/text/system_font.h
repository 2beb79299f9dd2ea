#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/display/bitmap.h"
#include "platform/display/geometry.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name.

namespace platform {

enum class Weight { kRegular, kBold };

// Measures and draws single lines of UTF-8 in the system's typeface.
class SystemFont {
 public:
  SystemFont();
  SystemFont(const SystemFont&) = delete;
  SystemFont& operator=(const SystemFont&) = delete;
  ~SystemFont();

  // The line's width and height, in the unit of `size`.
  Vec2 Measure(const std::string& line, double size, Weight weight);
  // White glyphs, for stretching over the measured box.
  Bitmap Render(const std::string& line, double size, Weight weight);
  // The width and height in pixels of what Render gives, found without drawing it.
  Vec2 RenderedSize(const std::string& line, double size, Weight weight);

 private:
  // That of the face that Render uses; 0 for a line with nothing to draw.
  int RenderedPixels(const std::string& line, double size, Weight weight);
  _TTF_Font* Face(int pixels, Weight weight);

  std::map<std::pair<int, Weight>, _TTF_Font*> faces_;
};

}  // namespace platform
