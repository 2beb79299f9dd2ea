/*
 * Files the lines of dictionary text into lists by their first two letters, with one index
 * function for filing and look-up, so that both meet in the same list.
 */
#include "dictionary/word_lists.h"

#include "platform/storage/files.h"

namespace quillomar {

size_t WordLists::IndexOf(std::string_view word) {
  constexpr size_t kZ = kLetters - 1;
  const auto is_capital = [&](size_t at) {
    return at < word.size() && word[at] >= 'A' && word[at] <= 'Z';
  };
  if (!is_capital(0)) return kZ * kLetters + kZ;
  // "CAT" gives 2 * 26 + 0 = 52, and "Q" alone 16 * 26 + 25 = 441, the list of "QZ".
  return (word[0] - 'A') * kLetters + (is_capital(1) ? word[1] - 'A' : kZ);
}

void WordLists::AddLines(std::string_view text) {
  platform::ForEachLine(text,
                        [this](std::string_view line) { lists_[IndexOf(line)].Append(line); });
}

void WordLists::ShrinkToFit() {
  for (WordList& list : lists_) list.ShrinkToFit();
}

size_t WordLists::capacity_bytes() const {
  size_t total = 0;
  for (const WordList& list : lists_) total += list.capacity_bytes();
  return total;
}

}  // namespace quillomar
