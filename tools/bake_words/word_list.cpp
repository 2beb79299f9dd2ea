/*
 * Gathers coded words in memory, then sorts them and splits them into files by first letter. Words
 * must not be empty, as Write looks at the first letter of each.
 */
#include "bake_words/word_list.h"

#include <algorithm>
#include <map>

#include "bake_words/text_file.h"

namespace quillomar {

void WordList::Add(std::string_view utf8) {
  std::string coded = ToLetterCode(language_, utf8);
  std::string playable;
  for (char code : coded) {
    const SpecialLetter* special = FindSpecial(code);
    if (special && !special->dealt) {
      playable += special->plain;
    } else {
      playable += code;
    }
  }
  if (playable != coded) words_.push_back(std::move(playable));
  words_.push_back(std::move(coded));
}

void WordList::Write(const std::filesystem::path& folder) {
  std::ranges::sort(words_);
  // `unique` drops only equal neighbours, so the sort has to come first.
  words_.erase(std::unique(words_.begin(), words_.end()), words_.end());

  std::map<char, std::string> files;
  for (const std::string& word : words_) {
    const SpecialLetter* special = FindSpecial(word.front());
    files[special ? special->plain.front() : word.front()] += word + '\n';
  }
  // Looking up a letter without words creates an empty text, so all 26 files are written even
  // then.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    WriteText(folder / (LanguageKey(language_) + letter + ".txt"), files[letter]);
  }
}

const SpecialLetter* WordList::FindSpecial(char code) const {
  // Codes from 'a' on are places in the language's table of special letters; capitals stand for
  // themselves.
  return code >= 'a' ? &SpecialLetters(language_)[code - 'a'] : nullptr;
}

}  // namespace quillomar
