#pragma once

#include <filesystem>
#include <vector>

namespace quillomar {

// Components from 0 to 1. The colour is not multiplied by the alpha.
struct Rgba {
  float red = 0;
  float green = 0;
  float blue = 0;
  float alpha = 0;
};

// `top` laid over `bottom`.
Rgba Over(const Rgba& top, const Rgba& bottom);

// A rectangle of values, stored row by row from the top.
template <typename Value>
class Grid {
 public:
  Grid() = default;
  Grid(int width, int height, Value value = {})
      : width_(width), height_(height), values_(width * height, value) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Value& at(int x, int y) { return values_[y * width_ + x]; }
  const Value& at(int x, int y) const { return values_[y * width_ + x]; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Value> values_;
};

using Image = Grid<Rgba>;

// These throw when the picture does not fit, or the file cannot be read or written.
void Paste(const Image& picture, int left, int top, Image& sheet);
Image LoadPng(const std::filesystem::path& path);
void SavePng(const Image& image, const std::filesystem::path& path);

}  // namespace quillomar
