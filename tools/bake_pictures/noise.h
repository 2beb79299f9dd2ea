#pragma once

#include <cstdint>

namespace quillomar {

// Chance that is the same on every machine: each value depends only on the seed and the place.
class Noise {
 public:
  explicit Noise(uint32_t seed) : seed_(seed) {}

  // From 0 to 1, unrelated to that of any other arguments.
  float Random(int a, int b = 0, int c = 0) const;

  // Gentle hills about one unit wide, from about -1 to 1. Layers are unrelated to each other.
  float Smooth(float x, float y, int layer) const { return Tiled(x, y, layer, 0, 0); }

  // The same, repeating after a whole number of units each way; 0 means never.
  float Tiled(float x, float y, int layer, int period_x, int period_y) const;

  // Hills with ever finer detail on them.
  float Clouds(float x, float y, int layer, int octaves) const;

 private:
  uint32_t seed_;
};

}  // namespace quillomar
