// Bakes one painted picture, or the table of physics outlines.

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bake_pictures/outlines.h"
#include "bake_pictures/styles.h"

namespace {

constexpr char kUsage[] = R"(usage:
  bake_pictures paint OUTPUT SIZE STYLE SEED DEEP BODY ACCENT   (colours as RRGGBB)
  bake_pictures outlines OUTPUT TABLE)";

}  // namespace

// The try spans the whole body, so a SIZE or SEED that stoi cannot read also ends as a message and
// status 1.
int main(int argc, char** argv) try {
  using namespace quillomar;
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The count includes the mode's own word: "paint" and its seven arguments make 8.
  if (args.size() == 8 && args[0] == "paint") {
    // The seed and the three colours go into the recipe, while the style only picks the painter
    // that receives it.
    const Recipe recipe{Noise(std::stoi(args[4])), ParseLight(args[5]), ParseLight(args[6]),
                        ParseLight(args[7])};
    SavePainting(MakePainter(args[3], recipe), std::stoi(args[2]), args[1]);
  } else if (args.size() == 3 && args[0] == "outlines") {
    BakeOutlines(args[2], args[1]);
  } else {
    throw std::runtime_error(kUsage);
  }
} catch (const std::exception& error) {
  std::cerr << "bake_pictures: " << error.what() << '\n';
  return 1;
}
