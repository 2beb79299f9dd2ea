#pragma once

#include <string>

#include "core/platform_names.h"
#include "dictionary/word_lists.h"

namespace quillomar {

// Reads a language's 26 letter files into the word lists, one at a time, so that the loading
// scene can move between them. The lists are emptied first: they never hold two languages.
class DictionaryLoader {
 public:
  // English comes with the game; every other language's files are installed in the documents.
  DictionaryLoader(Dictionary& dictionary, Language language,
                   const platform::Directories& directories);

  bool read_all() const { return DictLetter > 'Z'; }
  // How far the load has come once the next file is read: "07%" to "100%".
  std::string percentage() const;
  std::string next_file() const;

  // Returns false if the file could not be read. The load goes on without it.
  bool LoadDictLetter();
  // How many of the files still to be read are missing.
  int missing_files_ahead() const;
  void FinishDictionary();

 private:
  std::string FileOf(char letter) const;

  Dictionary& dictionary_;
  Language language_;
  Path directory_;
  char DictLetter = 'A';
};

}  // namespace quillomar
