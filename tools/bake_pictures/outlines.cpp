/*
 * Reads the table row by row, gathers the polygons under their names and writes them all as one
 * JSON object. Nothing is written until every row has been read, so a bad row leaves an existing
 * output untouched.
 */
#include "bake_pictures/outlines.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillomar {

void BakeOutlines(const std::filesystem::path& table, const std::filesystem::path& output) {
  nlohmann::ordered_json outlines;
  std::ifstream rows(table);
  for (std::string line; std::getline(rows, line);) {
    if (line.empty() || line.front() == '#') continue;
    // With the commas gone, "box 0,0 4,0 4,3" reads as a name and six plain numbers.
    std::ranges::replace(line, ',', ' ');
    std::istringstream row(line);
    std::string name;
    row >> name;
    const std::vector<double> shape(std::istream_iterator<double>(row), {});
    // Reading stops early at anything that is not a number, short of the row's end.
    if (!row.eof()) throw std::runtime_error("bad row in " + table.string() + ": " + line);
    // A name that comes again adds another fixture to the same outline.
    outlines[name].push_back({
        {"pe_fixture_id", ""},
        {"density", 2},
        {"friction", 0},
        {"bounce", 0},
        {"filter", {{"categoryBits", 1}, {"maskBits", 65535}}},
        {"shape", shape},
    });
  }
  // This also catches a table that could not be opened, since it yields no rows.
  if (outlines.empty()) throw std::runtime_error("no outlines in " + table.string());
  if (!(std::ofstream(output) << outlines << '\n' << std::flush)) {
    throw std::runtime_error("cannot write " + output.string());
  }
}

}  // namespace quillomar
