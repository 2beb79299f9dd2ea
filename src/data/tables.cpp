/*
 * Parses baked JSON files into font, sprite-sheet and physics tables. The public loaders all go
 * through LoadTable, which finds the file, parses it and has nlohmann::json build the requested
 * type. The conversions sit in the namespace of the type they fill, because the library finds them
 * by argument-dependent lookup. Nothing is cached: each call reads its file again.
 */
#include "data/tables.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace platform {

// The macro reads each listed member from the key of the same name and throws when a key is
// absent, so a renamed member needs newly baked files.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GlyphTable::Info, face, file, size, bold, italic, charset,
                                   unicode, stretchH, smooth, aa, padding, spacing, charsCount,
                                   kerningsCounts)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GlyphTable::Common, lineHeight, base, scaleW, scaleH, pages,
                                   packed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GlyphTable::Char, id, x, y, width, height, xoffset, yoffset,
                                   xadvance, page, chnl, letter)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GlyphTable, info, common, chars)

static void from_json(const nlohmann::json& json, SpriteFrame& frame) {
  const auto rect = [](const nlohmann::json& field) {
    // x and y fall back to 0, so a field that holds just a width and a height can pass through
    // here too. A missing width or height throws.
    return Rect{field.value("x", 0.0), field.value("y", 0.0), field.at("width"),
                field.at("height")};
  };
  frame = {json.at("name"),
           rect(json.at("textureRect")),
           rect(json.at("spriteSourceSize")).size(),
           rect(json.at("spriteColorRect")),
           json.at("spriteTrimmed"),
           json.at("textureRotated")};
}

static void from_json(const nlohmann::json& json, SpriteSheet& sheet) {
  json.at("frames").get_to(sheet.frames);
  json.at("density").get_to(sheet.density);
}

}  // namespace platform

namespace quillomar {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Fixture::Filter, categoryBits, maskBits)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Fixture, pe_fixture_id, density, friction, bounce, filter, shape)

namespace {

template <class Table>
Table LoadTable(platform::Resources& resources, const std::string& name) {
  const platform::Path path = resources.PathOf(name + ".json");
  try {
    // An unreadable file becomes an empty text, which the parser rejects, so it ends in the same
    // catch as malformed JSON or a missing key.
    return nlohmann::json::parse(platform::ReadFile(path).value_or("")).get<Table>();
  } catch (const nlohmann::json::exception&) {
    throw std::runtime_error(
        fmt::format("{} is missing or damaged: run scripts/build to bake it", path.string()));
  }
}

}  // namespace

platform::GlyphTable LoadGlyphTable(platform::Resources& resources, const std::string& name) {
  return LoadTable<platform::GlyphTable>(resources, name);
}

platform::SpriteSheet getSpriteSheetData(platform::Resources& resources, const std::string& name) {
  return LoadTable<platform::SpriteSheet>(resources, name);
}

Outlines physicsData(platform::Resources& resources, double scale) {
  Outlines outlines{LoadTable<decltype(Outlines::data)>(resources, "shapes")};
  for (auto& [name, fixtures] : outlines.data) {
    for (Fixture& fixture : fixtures) {
      // x and y are scaled alike, in this call's own copy, so repeated calls do not compound: at
      // scale 0.5 the vertex 10, -4 becomes 5, -2.
      for (double& coordinate : fixture.shape) coordinate *= scale;
    }
  }
  return outlines;
}

}  // namespace quillomar
