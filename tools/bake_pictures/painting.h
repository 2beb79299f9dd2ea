#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace quillomar {

// Linear light, so that colours add and mix as lamps do.
struct Light {
  float red = 0;
  float green = 0;
  float blue = 0;

  Light operator+(const Light& other) const {
    return {red + other.red, green + other.green, blue + other.blue};
  }
  Light operator*(float gain) const { return {red * gain, green * gain, blue * gain}; }
};

// From a colour written RRGGBB.
Light ParseLight(const std::string& hex);

// Gives the light at a point of a square picture, whose sides lie at -1 and 1.
using Painter = std::function<Light(float x, float y)>;

// Paints a JPEG of `size` pixels each way, dithered so that dark gradients show no bands.
void SavePainting(const Painter& painter, int size, const std::filesystem::path& path);

}  // namespace quillomar
