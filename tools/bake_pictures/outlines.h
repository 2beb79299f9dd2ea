#pragma once

#include <filesystem>

namespace quillomar {

// Expands a table of polygons, each row an outline's name and then "x,y" for every vertex, into
// the JSON of physics fixtures that the game loads.
void BakeOutlines(const std::filesystem::path& table, const std::filesystem::path& output);

}  // namespace quillomar
