/*
 * Builds a word letter by letter and rates it against the dictionary. Appending, removing and
 * rechecking lead to the same check, except that a removal skips it while bad letters remain. Each
 * check rescans one word list, and both the verdict and the suggestion come from what that scan
 * left behind.
 */
#include "play/word_builder.h"

#include <algorithm>

#include "core/achievements.h"

namespace quillomar {

int WordScore(std::string_view word) {
  constexpr std::array kValues{1, 3, 3, 2,  1, 4, 2, 4, 1, 8, 5, 1, 3,
                               1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};
  int score = 0;
  for (char letter : word) {
    // The table runs from A to Z, so "CAB" scores 3 + 1 + 3 = 7.
    if (letter >= 'A' && letter <= 'Z') score += kValues[letter - 'A'];
  }
  return score;
}

WordCheck WordBuilder::Append(char letter, bool suggest) {
  Currentword += letter;
  return CheckCurrentWord(suggest);
}

std::optional<WordCheck> WordBuilder::RemoveLast(bool suggest) {
  if (!Currentword.empty()) Currentword.pop_back();
  // After two refused letters the first removal leaves the count at 1, so the word goes unchecked
  // and busy; the second brings it to 0 and checks.
  badlettercount = std::max(0, badlettercount - 1);
  if (badlettercount == 0) return CheckCurrentWord(suggest);
  WordBusy = true;
  return std::nullopt;
}

WordCheck WordBuilder::Recheck(bool suggest) {
  badlettercount = 0;
  return CheckCurrentWord(suggest);
}

void WordBuilder::ResetCurrentWord() {
  Currentword.clear();
  badlettercount = 0;
  FoundWord = false;
  WordBusy = false;
}

WordCheck WordBuilder::CheckCurrentWord(bool suggest) {
  WordBusy = false;
  ScanWordList(lists_.SelectWordList(Currentword));
  // A single letter is looked up in only one of its 26 lists, so it gets the benefit of the doubt.
  if (!FoundWord && PossibleMatches.empty() && Currentword.size() != 1) {
    ++badlettercount;
    return {WordCheck::Result::kNoMatch};
  }
  badlettercount = 0;
  WordCheck check{FoundWord ? WordCheck::Result::kFound : WordCheck::Result::kPrefix};
  if (suggest) check.suggestion = PickSuggestion();
  if (Currentword.size() < 2) check.suggestion.clear();
  return check;
}

void WordBuilder::ScanWordList(const WordList& list) {
  FoundWord = false;
  PossibleMatches.clear();
  for (auto& near : TempPossibleMatches) near.clear();
  list.ForEach([this, word = std::string_view(Currentword)](std::string_view entry) {
    if (!entry.starts_with(word)) return;
    const size_t longer_by = entry.size() - word.size();
    // An exact entry that is too short to be accepted falls through and counts only as a possible
    // match.
    if (longer_by == 0 && word.size() >= kShortestWord) {
      FoundWord = true;
      return;
    }
    PossibleMatches.push_back(entry);
    if (longer_by >= 1 && longer_by <= kNearLengths && entry != LastSuggestion) {
      TempPossibleMatches[longer_by - 1].push_back(entry);
    }
  });
}

std::string_view WordBuilder::PickSuggestion() {
  // Reached when the word is complete and nothing longer begins with it, so it is its own
  // suggestion.
  if (PossibleMatches.empty()) return Currentword;
  if (PossibleMatches.size() == 1) return PossibleMatches.front();
  // One draw from all the matches joins one from each near length that has any, so the final draw
  // is between at most four words.
  std::vector<std::string_view> ShorterPossibleMatches{random_.Pick(PossibleMatches)};
  for (const auto& near : TempPossibleMatches) {
    if (!near.empty()) ShorterPossibleMatches.push_back(random_.Pick(near));
  }
  LastSuggestion = random_.Pick(ShorterPossibleMatches);
  return LastSuggestion;
}

}  // namespace quillomar
