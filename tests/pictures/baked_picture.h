/*
 * Reads the baked JSON tables and pictures for the tests, with each picture turned into one pixel
 * format so that colours can be read by position.
 */
#pragma once

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

#include "content/baked_file.h"

namespace quillomar {

inline nlohmann::json ReadBakedTable(const std::string& name) {
  return nlohmann::json::parse(ReadBaked(kResources / (name + ".json")));
}

// The pixels of a picture in the resources. A missing file throws, which fails the test.
class BakedPicture {
 public:
  explicit BakedPicture(const std::string& file) {
    const Surface loaded(IMG_Load((kResources / file).c_str()), SDL_FreeSurface);
    if (!loaded) throw std::runtime_error("cannot read " + file);
    // The conversion makes a new surface, so the loaded one is freed on return. RGBA32 keeps the
    // bytes in the order of SDL_Color's fields, which the cast in at() relies on.
    surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }

  SDL_Rect bounds() const { return {0, 0, surface_->w, surface_->h}; }
  SDL_Color at(int x, int y) const {
    // Not range-checked: x and y must lie within bounds().
    return static_cast<const SDL_Color*>(surface_->pixels)[y * surface_->w + x];
  }

 private:
  using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

  Surface surface_{nullptr, SDL_FreeSurface};
};

}  // namespace quillomar
