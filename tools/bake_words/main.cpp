// Bakes the game's word lists from spelling dictionaries, and its random-number table.

#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "bake_words/random_table.h"
#include "bake_words/text_file.h"
#include "bake_words/word_filter.h"
#include "bake_words/word_list.h"

namespace quillomar {
namespace {

constexpr char kUsage[] =
    "usage: bake_words random OUT.txt\n"
    "       bake_words LANGUAGE OUT_FOLDER LISTS_FOLDER DICTIONARY...\n";

void BakeWords(Language language, const std::string& folder, const std::string& lists,
               std::span<const std::string> dictionaries) {
  const WordFilter filter(language, lists);
  WordList words(language);
  for (const std::string& dictionary : dictionaries) {
    for (const std::string& entry : ReadWords(dictionary)) {
      if (filter.Accepts(entry)) words.Add(entry);
    }
  }
  words.Write(folder);
}

bool Bake(const std::vector<std::string>& arguments) {
  if (arguments.size() == 2 && arguments[0] == "random") {
    WriteText(arguments[1], RandomTableText());
    return true;
  }
  if (arguments.size() < 4) return false;
  const std::optional<Language> language = LanguageFromKey(arguments[0]);
  if (language) BakeWords(*language, arguments[1], arguments[2], std::span(arguments).subspan(3));
  return language.has_value();
}

}  // namespace
}  // namespace quillomar

int main(int argc, char** argv) {
  try {
    if (quillomar::Bake({argv + 1, argv + argc})) return 0;
    std::cerr << quillomar::kUsage;
  } catch (const std::exception& error) {
    std::cerr << "bake_words: " << error.what() << '\n';
  }
  return 1;
}
