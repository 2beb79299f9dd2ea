#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/letter_code.h"

namespace quillomar {

// Collects one language's words in the letter code and writes them as its 26 files.
class WordList {
 public:
  explicit WordList(Language language) : language_(language) {}

  // A word with a special letter that never falls is added in its plain spelling as well.
  void Add(std::string_view utf8);

  // Writes each word once, in byte order, to the file of its first letter's plain spelling.
  void Write(const std::filesystem::path& folder);

 private:
  const SpecialLetter* FindSpecial(char code) const;

  Language language_;
  std::vector<std::string> words_;
};

}  // namespace quillomar
