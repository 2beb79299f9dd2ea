#include <gmock/gmock.h>

#include <cstdint>
#include <set>

#include "content/baked_file.h"

namespace quillomar {
namespace {

TEST(BakedRandomTable, HoldsEveryNumberFrom001To999) {
  const std::vector<std::string> lines = ReadBakedLines(kResources / "Random.txt");
  const std::set<std::string> numbers(lines.begin(), lines.end());
  EXPECT_EQ(lines.size(), 99'999u);
  EXPECT_EQ(numbers.size(), 999u);
  EXPECT_FALSE(numbers.contains("000"));
  EXPECT_THAT(numbers, testing::Each(testing::MatchesRegex("[0-9]{3}")));
}

// Another table would deal another game for every game number. Mend the baker, not this number.
TEST(BakedRandomTable, NeverChanges) {
  uint64_t fnv1a = 0xcbf29ce484222325;
  for (unsigned char byte : ReadBaked(kResources / "Random.txt")) {
    fnv1a = (fnv1a ^ byte) * 0x100000001b3;
  }
  EXPECT_EQ(fnv1a, 0xf576b96b857e51efu);
}

}  // namespace
}  // namespace quillomar
