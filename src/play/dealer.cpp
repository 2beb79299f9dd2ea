/*
 * Turns entries of a random-number table into falling objects, their colours and columns, and into
 * a level's background and panel colours. Next and NextColumn advance the same position, so an
 * extra or missing call to either shifts what is dealt afterwards. Letter colours are read from a
 * position of their own.
 */
#include "play/dealer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/game_state.h"

namespace quillomar {
namespace {

constexpr int kLevelStride = 271;
constexpr int kLastColorIndex = 9990;
constexpr int TotalBackgrounds = 18;

// The last entry that deals each of A to Z. The vowels' bands are twice as wide.
constexpr std::array kLetterBands{61,  92,  123, 154, 216, 247, 278, 309, 371, 402, 433, 464, 495,
                                  526, 588, 619, 650, 681, 712, 743, 805, 836, 867, 898, 929, 961};
constexpr int kFirstNet = 972;
constexpr int kFirstBomb = 981;
constexpr int kFirstClock = 990;

int Nearest(double value, int low, int high) {
  return std::clamp(static_cast<int>(std::lround(value)), low, high);
}

}  // namespace

Dealer::Dealer(const RandomTable& table, int start, Language language)
    : table_(table),
      language_(language),
      RandomNumberIndex(start),
      LetterColorIndex(1, kLastColorIndex) {}

Deal Dealer::Next() {
  const int entry = table_[RandomNumberIndex.index()];
  RandomNumberIndex.Advance();
  // Moves on even when the deal is no letter and the colour goes unused.
  const int color = LetterColorIndex.Advance();
  if (entry >= kFirstClock) return {ObjectKind::kClock};
  if (entry >= kFirstBomb) return {ObjectKind::kBomb};
  if (entry >= kFirstNet) return {ObjectKind::kNet};
  return {ObjectKind::kLetter, LetterFor(entry),
          Color::Bytes(table_[color] / 4.0, table_[color + 1] / 4.0, table_[color + 2] / 4.0)};
}

double Dealer::NextColumn() {
  return static_cast<double>(table_[RandomNumberIndex.Advance()]) / RandomTable::kLargest;
}

char Dealer::LetterFor(int entry) const {
  // Finds the first band not below the entry: 61 gives A and 62 gives B, while 962 to 971 lie past
  // Z's band and fall back to A.
  const auto band = std::ranges::lower_bound(kLetterBands, entry);
  const char letter = band == kLetterBands.end() ? 'A' : 'A' + (band - kLetterBands.begin());
  // Turkish has no use for these three, and deals its commonest special letters in their place.
  const size_t unused = std::string_view("QWX").find(letter);
  return language_ == Language::kTurkish && unused != std::string_view::npos ? 'a' + unused
                                                                             : letter;
}

int StepGameNumber(int number) {
  // Another stride from here would pass the last game number, so the count starts again at 1.
  return number > kLastGameNumber - kLevelStride ? 1 : number + kLevelStride;
}

int ObjectsPerSecondAt(int level) {
  if (level >= 13) return 5;
  if (level >= 7) return 4;
  return level >= 2 ? 3 : 2;
}

int BackgroundNumber(const RandomTable& table, int start) {
  // Entry 500 gives 7.46 and so picture 7; entry 20 rounds to 0 and is raised to 1.
  return Nearest(table[start] / 67.0, 1, TotalBackgrounds);
}

Fill PausePanelFill(const RandomTable& table) {
  const int grey = Nearest(table[1] / 3.0, 1, 250);
  // The grey also picks the entry for the second blue: 200 reads entry 202, and the cap of 250
  // keeps that index at 252 or below.
  return {Color::Bytes(grey, grey, grey), Color::Bytes(grey, grey, table[grey + 2] / 4.0 + 4)};
}

}  // namespace quillomar
