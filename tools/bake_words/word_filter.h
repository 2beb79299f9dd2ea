#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/letter_code.h"

namespace quillomar {

// Decides which entries of a spelling dictionary are words for the game. Names, abbreviations and
// anything with a mark in it are told by their form; slurs and the remaining junk are listed.
class WordFilter {
 public:
  // `lists` is the folder that holds slurs/ and junk/, each with a file for every language.
  WordFilter(Language language, const std::filesystem::path& lists);

  // `entry` is UTF-8, in the case in which the dictionary has it.
  bool Accepts(const std::string& entry) const;

 private:
  void LeaveOut(const std::string& pattern);
  bool IsLeftOut(const std::string& coded) const;

  Language language_;
  std::unordered_set<std::string> words_left_out_;
  std::vector<std::string> beginnings_left_out_;
};

}  // namespace quillomar
