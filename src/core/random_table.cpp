/*
 * Reads and writes the table of random numbers as text, one entry a line. Loading accepts the
 * whole file or throws, so no game runs on a partial table.
 */
#include "core/random_table.h"

#include <fmt/core.h>

#include <charconv>
#include <stdexcept>

namespace quillomar {
namespace {

// Three digits and a line feed for each entry, and room for carriage returns.
constexpr size_t kLargestFile = 1 << 20;

}  // namespace

RandomTable LoadRandomNumberFile(const Path& file) {
  std::vector<uint16_t> entries;
  entries.reserve(RandomTable::kEntries);
  bool well_formed = true;
  const std::string text = platform::ReadFile(file, kLargestFile).value_or("");
  platform::ForEachLine(text, [&](std::string_view line) {
    // Zero marks failure: from_chars leaves it alone if the line is blank, isn't a number or
    // overflows, and the range test then rejects it. "007" reads as 7.
    uint16_t entry = 0;
    std::from_chars(line.data(), line.data() + line.size(), entry);
    well_formed = well_formed && entry >= 1 && entry <= RandomTable::kLargest;
    entries.push_back(entry);
  });
  // Extra entries are accepted; a missing file ends up here with too few.
  if (!well_formed || entries.size() < RandomTable::kEntries) {
    throw std::runtime_error(fmt::format(
        "the random-number table {} is missing, short or damaged: run scripts/build to bake it",
        file.string()));
  }
  return RandomTable(std::move(entries));
}

bool MakeRandomNumberFile(const Path& documents, platform::Random& random) {
  std::string text;
  for (int i = 0; i < RandomTable::kEntries; ++i) {
    text += fmt::format("{:03}\n", random.Between(1, RandomTable::kLargest));
  }
  return platform::WriteFile(documents / "Random.txt", text);
}

}  // namespace quillomar
