#include "platform/text/system_font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace platform {
namespace {

// Everything is measured at this size and scaled, so that a layout is the same at any resolution.
constexpr int kMeasuringPixels = 128;
// Lines are drawn larger than their size to stay sharp in a large window, but never this wide.
constexpr double kOversampling = 1.5;
constexpr double kWidestBitmap = 4096;

}  // namespace

SystemFont::SystemFont() { TTF_Init(); }

SystemFont::~SystemFont() {
  for (const auto& [key, face] : faces_) TTF_CloseFont(face);
  TTF_Quit();
}

Vec2 SystemFont::Measure(const std::string& line, double size, Weight weight) {
  TTF_Font* face = Face(kMeasuringPixels, weight);
  int width = 0;
  int height = 0;
  TTF_SizeUTF8(face, line.c_str(), &width, &height);
  return Vec2(width, std::max(height, TTF_FontHeight(face))) * (size / kMeasuringPixels);
}

Bitmap SystemFont::Render(const std::string& line, double size, Weight weight) {
  const int pixels = RenderedPixels(line, size, weight);
  if (pixels == 0) return {};
  return Bitmap::Adopt(
      TTF_RenderUTF8_Blended(Face(pixels, weight), line.c_str(), {255, 255, 255, 255}));
}

Vec2 SystemFont::RenderedSize(const std::string& line, double size, Weight weight) {
  const int pixels = RenderedPixels(line, size, weight);
  if (pixels == 0) return {};
  int width = 0;
  int height = 0;
  TTF_SizeUTF8(Face(pixels, weight), line.c_str(), &width, &height);
  return Vec2(width, height);
}

int SystemFont::RenderedPixels(const std::string& line, double size, Weight weight) {
  const double width = Measure(line, size, weight).x;
  if (width == 0) return 0;
  // Powers of two keep the number of open faces small.
  auto pixels = std::bit_ceil(static_cast<unsigned>(size * kOversampling));
  while (pixels > 4 && width * pixels / size > kWidestBitmap) pixels /= 2;
  return static_cast<int>(pixels);
}

TTF_Font* SystemFont::Face(int pixels, Weight weight) {
  if (const auto found = faces_.find({pixels, weight}); found != faces_.end()) return found->second;
  const char* file = weight == Weight::kBold ? SYSTEM_FONT_BOLD : SYSTEM_FONT_REGULAR;
  TTF_Font* face = TTF_OpenFont(file, pixels);
  if (face == nullptr) {
    throw std::runtime_error(std::string(file) + " is missing: install fonts-dejavu-core");
  }
  TTF_SetFontHinting(face, TTF_HINTING_NONE);
  faces_.emplace(std::pair(pixels, weight), face);
  return face;
}

}  // namespace platform
