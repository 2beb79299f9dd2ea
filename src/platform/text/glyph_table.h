#pragma once

#include <array>
#include <string>
#include <vector>

namespace platform {

// Describes a sheet of glyphs, with the fields of the BMFont format. Lengths are in pixels.
// Beside the sheet "name.png" lies "name_rim.png": the glyphs' rims, in the same layout.
struct GlyphTable {
  struct Info {
    std::string face;
    std::string file;
    int size = 0;
    int bold = 0;
    int italic = 0;
    std::string charset;
    int unicode = 0;
    int stretchH = 100;
    int smooth = 1;
    int aa = 1;
    std::array<int, 4> padding{};
    int spacing = 0;
    int charsCount = 0;
    int kerningsCounts = 0;
  };
  struct Common {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    int pages = 1;
    int packed = 0;
  };
  struct Char {
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    int page = 0;
    int chnl = 0;
    std::string letter;
  };

  Info info;
  Common common;
  std::vector<Char> chars;
};

}  // namespace platform
