/*
 * Makes repeatable noise by hashing the seed with whole-number coordinates, with no stored table
 * or changing state. Tiled blends slopes hashed at the four corners of a cell, and Clouds sums
 * octaves of it through Smooth. The same hash serves Random directly.
 */
#include "bake_pictures/noise.h"

#include <cmath>

namespace quillomar {
namespace {

uint32_t Hash(uint32_t seed, uint32_t a, uint32_t b, uint32_t c) {
  uint32_t hash = seed * 0x9E3779B1U + a * 0x85EBCA77U + b * 0xC2B2AE3DU + c * 0x27D4EB2FU;
  hash = (hash ^ hash >> 16) * 0x7FEB352DU;
  hash = (hash ^ hash >> 15) * 0x846CA68BU;
  return hash ^ hash >> 16;
}

// The second remainder brings negative cells into range: with a period of 4, cell -1 gives -1,
// then 3.
int Wrap(int cell, int period) { return period == 0 ? cell : (cell % period + period) % period; }

// Runs from 0 to 1 with no slope or curvature at either end, so neighbouring cells join without a
// crease.
float Ease(float t) { return t * t * t * (t * (6 * t - 15) + 10); }

}  // namespace

// The 24 bits kept fit a float exactly, so the result stays below 1.
float Noise::Random(int a, int b, int c) const { return (Hash(seed_, a, b, c) >> 8) / 0x1p24F; }

float Noise::Tiled(float x, float y, int layer, int period_x, int period_y) const {
  const int column = std::floor(x);
  const int row = std::floor(y);
  const auto slope = [&](int cell_x, int cell_y) {
    const uint32_t hash = Hash(seed_, Wrap(cell_x, period_x), Wrap(cell_y, period_y), layer);
    // Each half of the hash gives one slope, from -1 to just under 1. The hill is 0 at its own
    // corner.
    return ((hash & 0xFFFF) / 0x1p15F - 1) * (x - cell_x) +
           ((hash >> 16) / 0x1p15F - 1) * (y - cell_y);
  };
  const float across = Ease(x - column);
  const float upper = slope(column, row) * (1 - across) + slope(column + 1, row) * across;
  const float lower = slope(column, row + 1) * (1 - across) + slope(column + 1, row + 1) * across;
  return 1.8F * (upper + (lower - upper) * Ease(y - row));
}

float Noise::Clouds(float x, float y, int layer, int octaves) const {
  float sum = 0;
  for (float weight = 0.6F; octaves > 0; --octaves, weight /= 2) {
    sum += weight * Smooth(x, y, layer);
    // Turning each octave hides the lattice.
    const float turned_x = 1.6F * x + 1.2F * y + 5.3F;
    // Needs the old x, hence turned_x. The turn also doubles the scale, as 1.6 and 1.2 make a
    // length of 2.
    y = 1.6F * y - 1.2F * x + 1.7F;
    x = turned_x;
  }
  return sum;
}

}  // namespace quillomar
