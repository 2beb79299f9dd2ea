#include "bake_words/random_table.h"

#include <random>

namespace quillomar {

std::string RandomTableText() {
  constexpr int kEntries = 99'999;
  constexpr int kGreatest = 999;
  constexpr size_t kDigits = 3;
  // The first entries colour the pause panel and every level's first letters. This seed makes the
  // one a deep blue and the others bright.
  constexpr unsigned kSeed = 346391;

  // The standard fixes this engine's output but not that of its distributions, hence the plain
  // remainder. With 64 bits its bias is below one part in 10^16.
  std::mt19937_64 random(kSeed);
  std::string text;
  for (int i = 0; i < kEntries; ++i) {
    const std::string number = std::to_string(1 + random() % kGreatest);
    text += std::string(kDigits - number.size(), '0') + number + '\n';
  }
  return text;
}

}  // namespace quillomar
