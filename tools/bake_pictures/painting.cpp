#include "bake_pictures/painting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "bake_pictures/noise.h"

// This header needs <cstdio> before it.
#include <jpeglib.h>

namespace quillomar {
namespace {

constexpr float kGamma = 2.2;
// A lower quality smooths the dither away and brings the bands back.
constexpr int kQuality = 95;
constexpr float kDitherLevels = 3;

void PaintRow(const Painter& painter, int y, int size, std::vector<JSAMPLE>& row) {
  const Noise grain(0);
  row.clear();
  for (int x = 0; x < size; ++x) {
    const Light light = painter((2.F * x + 1) / size - 1, (2.F * y + 1) / size - 1);
    const float dither = kDitherLevels * (grain.Random(x, y) - 0.5F);
    for (float component : {light.red, light.green, light.blue}) {
      const float level = 255 * std::pow(std::max(component, 0.F), 1 / kGamma) + dither;
      row.push_back(std::clamp(level + 0.5F, 0.F, 255.F));
    }
  }
}

}  // namespace

Light ParseLight(const std::string& hex) {
  const int rgb = std::stoi(hex, nullptr, 16);
  const auto linear = [rgb](int shift) { return std::pow((rgb >> shift & 0xFF) / 255.F, kGamma); };
  return {linear(16), linear(8), linear(0)};
}

// On an error of its own, libjpeg prints it and ends the program with a failure.
void SavePainting(const Painter& painter, int size, const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path.string());
  jpeg_error_mgr errors{};
  jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
  jpeg_create_compress(&jpeg);
  jpeg_stdio_dest(&jpeg, file);
  jpeg.image_width = jpeg.image_height = size;
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, kQuality, TRUE);
  // Colour at full resolution: these pictures have little else.
  jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;
  jpeg.optimize_coding = TRUE;
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<JSAMPLE> row;
  for (int y = 0; y < size; ++y) {
    PaintRow(painter, y, size, row);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  if (std::fclose(file) != 0) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace quillomar
