/*
 * Judges the baked pictures by their pixels, with thresholds in place of reference images. Files
 * selects pictures by matching their whole names against a pattern, and Samples reduces each to
 * the same number of colours, so pictures of different sizes can be compared point by point. The
 * tests then count the points or pixels that pass a limit.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "pictures/baked_picture.h"

namespace quillomar {
namespace {

constexpr char kBackgrounds[] = R"((background|bg)\d+\.jpg)";
// The lookahead leaves out three groups of names that begin with btn; the second line adds buttons
// named otherwise.
constexpr char kSquareButtons[] = R"((btn(?!LeaderBoards|Achievements|Dashboard).*|)"
                                  R"(.*Scene|play|(un)?pause|tick|cross|exit|options)\.png)";

std::vector<std::string> Files(const std::string& pattern) {
  const std::regex wanted(pattern);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kResources)) {
    const std::string file = entry.path().filename();
    if (std::regex_match(file, wanted)) files.push_back(file);
  }
  // A pattern that matches nothing would let the callers' loops pass without checking a picture.
  EXPECT_FALSE(files.empty()) << pattern;
  return files;
}

// Ranges from 0 to 765 and leaves alpha out.
int Difference(const SDL_Color& a, const SDL_Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The colours at the points of an even grid.
std::vector<SDL_Color> Samples(const std::string& file) {
  constexpr int kGrid = 64;
  const BakedPicture picture(file);
  std::vector<SDL_Color> samples;
  samples.reserve(kGrid * kGrid);
  for (int i = 0; i < kGrid * kGrid; ++i) {
    // The product comes before the division, which keeps the grid even. In a picture 640 wide and
    // high, i = 65 is column 1 of row 1 and reads the pixel (10, 10).
    samples.push_back(
        picture.at(i % kGrid * picture.bounds().w / kGrid, i / kGrid * picture.bounds().h / kGrid));
  }
  return samples;
}

// Any two of the files differ visibly over at least `share` of their area.
void ExpectAllDifferent(const std::vector<std::string>& files, double share) {
  std::vector<std::vector<SDL_Color>> seen;
  for (const std::string& file : files) {
    const std::vector<SDL_Color> samples = Samples(file);
    // Compares with the earlier files only, so each pair is met once. seen and files share their
    // indices.
    for (size_t other = 0; other < seen.size(); ++other) {
      int different = 0;
      for (size_t i = 0; i < samples.size(); ++i) {
        different += Difference(samples[i], seen[other][i]) > 30;
      }
      // Of 4096 samples, a share of 0.3 asks for at least 1229 that differ, and 0.002 for at least
      // 9.
      EXPECT_GT(different, share * samples.size()) << file << " is like " << files[other];
    }
    seen.push_back(samples);
  }
}

TEST(Pictures, NoTwoBackgroundsOrButtonsAreAlike) {
  EXPECT_EQ(Files(kBackgrounds).size(), 18 + 9);
  ExpectAllDifferent(Files(kBackgrounds), 0.3);
  ExpectAllDifferent(Files(kSquareButtons), 0.002);
  ExpectAllDifferent(Files(R"(flags\d\.png)"), 0.05);
}

// The renderer passes over a pictogram's name that it does not know, leaving a blank button.
TEST(Pictures, EveryButtonShowsAPictogram) {
  for (const std::string& file : Files(kSquareButtons)) {
    // Index 6 is the character right after "btnVol"; buttons with a digit there are exempt.
    if (file.starts_with("btnVol") && std::isdigit(file[6])) continue;
    const BakedPicture button(file);
    int white = 0;
    // Looks at a window 96 wide and 80 high, so a button must reach at least 176 pixels each way.
    // The smallest channel has to exceed 200, which lets near-white through but no strong colour.
    for (int y = 96; y < 176; ++y) {
      for (int x = 80; x < 176; ++x) {
        const SDL_Color pixel = button.at(x, y);
        white += std::min({pixel.r, pixel.g, pixel.b}) > 200;
      }
    }
    EXPECT_GT(white, 500) << file;
  }
}

TEST(Pictures, BackgroundsAreDarkEnoughForLightLettersAndTheHud) {
  for (const std::string& file : Files(kBackgrounds)) {
    double brightest = 0;
    int bright = 0;
    const std::vector<SDL_Color> samples = Samples(file);
    for (const SDL_Color& pixel : samples) {
      const double luma = 0.2126 * pixel.r + 0.7152 * pixel.g + 0.0722 * pixel.b;
      brightest = std::max(brightest, luma);
      bright += luma > 128;
    }
    EXPECT_GT(brightest, 40) << file << " is all but black";
    // At most 122 of the 4096 samples may be brighter than the middle.
    EXPECT_LT(bright, 0.03 * samples.size()) << file;
  }
}

// A glow or a shadow that is cut off shows as a square when the picture spins.
TEST(Pictures, SpritesFadeOutBeforeTheirEdges) {
  // The leading bar makes these names further alternatives when the string is added to
  // kSquareButtons.
  const std::string sprites =
      R"(|(bomb|time|net|coin|ring.*|.*stars\d?|cloud|flame|smoke2|bgHelpPointer|bgSpiral)\.png)";
  for (const std::string& file : Files(kSquareButtons + sprites)) {
    const BakedPicture picture(file);
    // The width serves for both axes, so the sprites have to be square. One pass walks all four
    // edges.
    const int last = picture.bounds().w - 1;
    int strongest = 0;
    for (int i = 0; i <= last; ++i) {
      strongest = std::max<int>({strongest, picture.at(i, 0).a, picture.at(i, last).a,
                                 picture.at(0, i).a, picture.at(last, i).a});
    }
    EXPECT_LT(strongest, 8) << file;
  }
}

// Tiles are laid at their own size, so another size would leave gaps.
TEST(Pictures, TilesHaveTheirStepsSizeAndNoSeam) {
  for (const auto& [file, size] :
       {std::pair{"feltblue.jpg", 500}, {"feltorange.jpg", 500}, {"tileBG.jpg", 100}}) {
    const BakedPicture tile(file);
    ASSERT_EQ(tile.bounds().w, size) << file;
    ASSERT_EQ(tile.bounds().h, size) << file;
    int across_seam = 0;
    int inside = 0;
    for (int i = 0; i < size; ++i) {
      // Opposite edges become neighbours when tiles are laid side by side, so their difference is
      // measured against that of two adjoining rows and columns. The factor of 1.4 leaves room for
      // grain, but a tile of one flat colour would give 0 on both sides and fail.
      across_seam += Difference(tile.at(i, 0), tile.at(i, size - 1)) +
                     Difference(tile.at(0, i), tile.at(size - 1, i));
      inside += Difference(tile.at(i, 0), tile.at(i, 1)) + Difference(tile.at(0, i), tile.at(1, i));
    }
    EXPECT_LT(across_seam, 1.4 * inside) << file;
  }
  EXPECT_EQ(BakedPicture("QuillomarSmall.png").bounds().w, 64);
}

}  // namespace
}  // namespace quillomar
