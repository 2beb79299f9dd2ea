/*
 * Fills the dictionary's word lists from letter files, one file to a call, with DictLetter as the
 * cursor. Callers repeat LoadDictLetter until read_all() is true and then call FinishDictionary,
 * which marks the dictionary as loaded in this language. percentage() and next_file() describe the
 * file about to be read, so they are asked before it.
 */
#include "dictionary/dictionary_loader.h"

#include <fmt/core.h>

#include <utility>

#include "dictionary/pack_files.h"

namespace quillomar {

DictionaryLoader::DictionaryLoader(Dictionary& dictionary, Language language,
                                   const platform::Directories& directories)
    : dictionary_(dictionary),
      language_(language),
      directory_(language == Language::kEnglish ? directories.resources : directories.documents) {
  // Assigning an empty dictionary would keep the lists' memory.
  std::exchange(dictionary_, {});
}

std::string DictionaryLoader::percentage() const {
  // Starting counts as the first of the steps.
  constexpr int kSteps = 27;
  // Before 'A' this is 2 * 100 / 27 = 7, and before 'Z' it is 27 * 100 / 27 = 100.
  return fmt::format("{:02}%", (DictLetter - 'A' + 2) * 100 / kSteps);
}

std::string DictionaryLoader::next_file() const { return FileOf(DictLetter); }

std::string DictionaryLoader::FileOf(char letter) const {
  return LanguageKey(language_) + letter + ".txt";
}

bool DictionaryLoader::LoadDictLetter() {
  const auto text = platform::ReadFile(directory_ / next_file(), kLargestWordFile);
  // The cursor moves on even when the read failed, so the file is not tried again and
  // missing_files_ahead() does not count it.
  ++DictLetter;
  if (text) dictionary_.lists.AddLines(*text);
  return text.has_value();
}

int DictionaryLoader::missing_files_ahead() const {
  int missing = 0;
  for (char letter = DictLetter; letter <= 'Z'; ++letter) {
    missing += !platform::FileExists(directory_ / FileOf(letter));
  }
  return missing;
}

void DictionaryLoader::FinishDictionary() {
  dictionary_.lists.ShrinkToFit();
  dictionary_.DictionaryLoaded = true;
  dictionary_.LastLanguageLoaded = language_;
}

}  // namespace quillomar
