#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/letter_code.h"

namespace quillomar {

// Entries in the order in which they were added. They lie end to end in one string, so that a
// dictionary takes little more memory than its files and a scan runs straight through it.
class WordList {
 public:
  void Append(std::string_view entry) {
    entries_ += entry;
    ends_.push_back(static_cast<uint32_t>(entries_.size()));
  }

  template <class Visitor>
  void ForEach(Visitor visit) const {
    const char* const letters = entries_.data();
    uint32_t begin = 0;
    for (const uint32_t end : ends_) {
      visit(std::string_view(letters + begin, end - begin));
      begin = end;
    }
  }

  void ShrinkToFit() {
    entries_.shrink_to_fit();
    ends_.shrink_to_fit();
  }
  size_t capacity_bytes() const {
    return entries_.capacity() + ends_.capacity() * sizeof(uint32_t);
  }

 private:
  std::string entries_;
  std::vector<uint32_t> ends_;
};

// The dictionary of one language, in 676 lists by the first two letters, so that a check scans one
// list instead of every word.
class WordLists {
 public:
  // The list of a word, or of any beginning of it that has two letters or more. A first letter
  // that is no capital counts as "ZZ"; a second that is none, or is missing, counts as "Z".
  const WordList& SelectWordList(std::string_view word) const { return lists_[IndexOf(word)]; }

  // Files every line of a dictionary file, just as it stands.
  void AddLines(std::string_view text);
  // Drops the memory that growing the lists left spare.
  void ShrinkToFit();
  size_t capacity_bytes() const;

 private:
  static constexpr size_t kLetters = 26;

  static size_t IndexOf(std::string_view word);

  std::array<WordList, kLetters * kLetters> lists_;
};

// The word lists, and what they hold.
struct Dictionary {
  WordLists lists;
  bool DictionaryLoaded = false;
  std::optional<Language> LastLanguageLoaded;
};

}  // namespace quillomar
