// Bakes one glyph table or sprite sheet. STEM is the output path without its extension.

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bake_fonts/frame_table.h"
#include "bake_fonts/glyph_table.h"
#include "bake_fonts/led_sheet.h"

namespace quillomar {
namespace {

constexpr char kUsage[] = R"(usage:
  bake_fonts large|small STEM LANGUAGE FONT
  bake_fonts led STEM RRGGBB DIGIT_FONT SEGMENT_FONT
  bake_fonts frames STEM LAYOUT PICTURE_FOLDER)";

Rgba ParseColour(const std::string& hex) {
  const int rgb = std::stoi(hex, nullptr, 16);
  return {(rgb >> 16) / 255.F, (rgb >> 8 & 0xFF) / 255.F, (rgb & 0xFF) / 255.F, 1};
}

// The first word and the number of arguments choose the mode together, so a known word with an
// argument too few or too many also ends in the usage text.
void Bake(const std::vector<std::string>& args) {
  if (args.size() == 4 && (args[0] == "large" || args[0] == "small")) {
    const std::optional<Language> language = LanguageFromKey(args[2]);
    if (!language) throw std::runtime_error("unknown language " + args[2]);
    BakeGlyphTable(args[3], args[0] == "large" ? kLargeLetters : kSmallLetters, *language, args[1]);
  } else if (args.size() == 5 && args[0] == "led") {
    SaveFrameSheet(PaintLedSheet({args[3], args[4]}, ParseColour(args[2])), args[1]);
  } else if (args.size() == 4 && args[0] == "frames") {
    SaveFrameSheet(ReadFrameSheet(args[2], args[3]), args[1]);
  } else {
    throw std::runtime_error(kUsage);
  }
}

}  // namespace
}  // namespace quillomar

int main(int argc, char** argv) {
  try {
    // The program's name is skipped. The braces build the vector from a range, as a char** cannot
    // become a string.
    quillomar::Bake({argv + 1, argv + argc});
  } catch (const std::exception& error) {
    std::cerr << "bake_fonts: " << error.what() << '\n';
    return 1;
  }
}
