#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/display/sprite_sheet.h"
#include "platform/storage/resources.h"
#include "platform/text/glyph_table.h"

// Readers of the tables that the bakers write into the resources, each as its name and ".json".
// They throw std::runtime_error, naming the file, when it is missing or malformed.

namespace quillomar {

// "font_English", "font_French_Small", ...
platform::GlyphTable LoadGlyphTable(platform::Resources& resources, const std::string& name);

// "font_Headings", the LED sheets, and the spinner "cdSpin".
platform::SpriteSheet getSpriteSheetData(platform::Resources& resources, const std::string& name);

// A convex polygon of a physics outline, with its material.
struct Fixture {
  struct Filter {
    int categoryBits = 0;
    int maskBits = 0;
  };

  std::string pe_fixture_id;
  double density = 0;
  double friction = 0;
  double bounce = 0;
  Filter filter;
  // x1, y1, x2, y2, ... from the body's centre.
  std::vector<double> shape;
};

struct Outlines {
  std::map<std::string, std::vector<Fixture>> data;

  const std::vector<Fixture>& get(const std::string& name) const { return data.at(name); }
};

// The outlines of "shapes", with every vertex multiplied by `scale`.
Outlines physicsData(platform::Resources& resources, double scale = 1);

}  // namespace quillomar
