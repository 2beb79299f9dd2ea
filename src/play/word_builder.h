#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_lists.h"
#include "platform/loop/random.h"

namespace quillomar {

// The sum of the letters' values. A language's special letters are worth nothing.
int WordScore(std::string_view word);

struct WordCheck {
  enum class Result { kFound, kPrefix, kNoMatch };

  Result result;
  // Empty when there is none to show.
  std::string suggestion;
};

// The word under construction, and what the dictionary makes of it.
class WordBuilder {
 public:
  WordBuilder(const WordLists& lists, platform::Random& random) : lists_(lists), random_(random) {}

  const std::string& word() const { return Currentword; }
  int score() const { return WordScore(Currentword); }
  // Whether the word may be accepted as it now stands.
  bool found() const { return FoundWord; }
  // After two checks in a row without a match, every letter touched explodes.
  bool in_bad_state() const { return badlettercount > 1; }
  // While the cross has left bad letters behind, nothing can be touched.
  bool busy() const { return WordBusy; }

  WordCheck Append(char letter, bool suggest);
  // Takes the last letter back. There is no check while bad letters remain.
  std::optional<WordCheck> RemoveLast(bool suggest);
  // Forgives the bad letters and checks again.
  WordCheck Recheck(bool suggest);
  void ResetCurrentWord();

 private:
  // Suggestions lean towards words up to this many letters longer.
  static constexpr size_t kNearLengths = 3;

  WordCheck CheckCurrentWord(bool suggest);
  void ScanWordList(const WordList& list);
  std::string_view PickSuggestion();

  const WordLists& lists_;
  platform::Random& random_;
  std::string Currentword;
  int badlettercount = 0;
  bool FoundWord = false;
  bool WordBusy = false;
  std::string LastSuggestion;
  // The last scan's candidates: all of them, and those one, two and three letters longer.
  std::vector<std::string_view> PossibleMatches;
  std::array<std::vector<std::string_view>, kNearLengths> TempPossibleMatches;
};

}  // namespace quillomar
