/*
 * Loads and saves PNG pictures as grids of float pixels, blends one pixel over another and copies
 * pictures onto a larger sheet. Colour stays separate from alpha throughout, as PNG stores it, so
 * loading and saving only scale between bytes and the range 0 to 1. Failures are thrown as
 * runtime_error.
 */
#include "bake_fonts/image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quillomar {

Rgba Over(const Rgba& top, const Rgba& bottom) {
  const float alpha = top.alpha + bottom.alpha * (1 - top.alpha);
  // Both pixels are fully clear here, and the division below would be by zero.
  if (alpha <= 0) return bottom;
  // The top's part of the joint alpha weights its colour. Two layers of alpha 0.5 give 0.75
  // together, so the top's share is 2/3.
  const float share = top.alpha / alpha;
  return {std::lerp(bottom.red, top.red, share), std::lerp(bottom.green, top.green, share),
          std::lerp(bottom.blue, top.blue, share), alpha};
}

void Paste(const Image& picture, int left, int top, Image& sheet) {
  // Checked before anything is copied, because at() checks nothing and a column past the right
  // edge would land in the next row.
  if (left + picture.width() > sheet.width() || top + picture.height() > sheet.height()) {
    throw std::runtime_error("the pictures do not fit their sheet");
  }
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) sheet.at(left + x, top + y) = picture.at(x, y);
  }
}

Image LoadPng(const std::filesystem::path& path) {
  png_image png{.version = PNG_IMAGE_VERSION};
  const bool opened = png_image_begin_read_from_file(&png, path.c_str());
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it. libpng then converts to four bytes a pixel.
  png.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
  if (!opened || !png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
    throw std::runtime_error("cannot read " + path.string());
  }
  Image image(png.width, png.height);
  const png_byte* byte = bytes.data();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x, byte += 4) {
      image.at(x, y) = {byte[0] / 255.F, byte[1] / 255.F, byte[2] / 255.F, byte[3] / 255.F};
    }
  }
  return image;
}

void SavePng(const Image& image, const std::filesystem::path& path) {
  std::vector<png_byte> bytes;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgba& pixel = image.at(x, y);
      for (float component : {pixel.red, pixel.green, pixel.blue, pixel.alpha}) {
        // Clamped first, since a value outside 0 to 255 would wrap round in a byte. 0.5 becomes
        // 127.5 and is stored as 128.
        bytes.push_back(std::lround(std::clamp(component, 0.F, 1.F) * 255));
      }
    }
  }
  png_image png{.version = PNG_IMAGE_VERSION,
                .width = static_cast<png_uint_32>(image.width()),
                .height = static_cast<png_uint_32>(image.height()),
                .format = PNG_FORMAT_RGBA};
  if (!png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace quillomar
