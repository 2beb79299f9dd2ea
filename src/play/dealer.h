#pragma once

#include "core/letter_code.h"
#include "core/random_table.h"

namespace quillomar {

enum class ObjectKind { kLetter, kNet, kBomb, kClock, kBlast };

struct Deal {
  ObjectKind kind = ObjectKind::kLetter;
  // Both only for a letter, which is in the language's letter code.
  char letter = 0;
  Color color;
};

// Decides what falls next. Every choice is read from the random-number table, so a game number
// deals the same game on every device.
class Dealer {
 public:
  // `start` is the level's game number.
  Dealer(const RandomTable& table, int start, Language language);

  Deal Next();
  // Where the object that has just risen starts to fall: 0 is the left edge, 1 the right.
  double NextColumn();

 private:
  char LetterFor(int entry) const;

  const RandomTable& table_;
  Language language_;
  TablePosition RandomNumberIndex;
  TablePosition LetterColorIndex;
};

// The game number of the next level.
int StepGameNumber(int number);
int ObjectsPerSecondAt(int level);

// The number of the background picture of a level with this game number.
int BackgroundNumber(const RandomTable& table, int start);
// The same in every level.
Fill PausePanelFill(const RandomTable& table);

}  // namespace quillomar
