// Bakes the game's word lists from spelling dictionaries, and its random-number table.

#include <span>
#include <stdexcept>
#include <string>

#include "bake_words/random_table.h"
#include "bake_words/text_file.h"
#include "bake_words/word_filter.h"
#include "bake_words/word_list.h"
#include "run_baker.h"

namespace quillomar {
namespace {

constexpr char kUsage[] =
    "usage: bake_words random OUT.txt\n"
    "       bake_words LANGUAGE OUT_FOLDER LISTS_FOLDER DICTIONARY...";

void BakeWords(Language language, const std::string& folder, const std::string& lists,
               std::span<const std::string> dictionaries) {
  // Built before the first dictionary is opened, so a missing list of slurs or junk stops the bake
  // before anything is written.
  const WordFilter filter(language, lists);
  WordList words(language);
  for (const std::string& dictionary : dictionaries) {
    for (const std::string& entry : ReadWords(dictionary)) {
      // Hunspell lists a word's affixes behind a slash.
      const std::string word = entry.substr(0, entry.find('/'));
      if (filter.Accepts(word)) words.Add(word);
    }
  }
  // Written once, after the last dictionary, so that a word found in several of them is still
  // written only once.
  words.Write(folder);
}

void Bake(const Arguments& arguments) {
  // Two arguments can only mean the table, as a language needs at least four: its key, the two
  // folders and one dictionary.
  if (arguments.size() == 2 && arguments[0] == "random") {
    WriteText(arguments[1], RandomTableText());
    return;
  }
  if (arguments.size() < 4) throw std::runtime_error(kUsage);
  const std::optional<Language> language = LanguageFromKey(arguments[0]);
  if (!language) throw std::runtime_error("no such language: " + arguments[0]);
  // Everything from the fourth argument on is a dictionary.
  BakeWords(*language, arguments[1], arguments[2], std::span(arguments).subspan(3));
}

}  // namespace
}  // namespace quillomar

int main(int argc, char** argv) { return quillomar::RunBaker(argc, argv, quillomar::Bake); }
