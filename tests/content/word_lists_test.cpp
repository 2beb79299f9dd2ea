/*
 * Checks the baked word lists of each language in kVocabularies for form, number, duplicates and
 * content. Words are stored in a letter code, where capitals stand for themselves and characters
 * from 'a' on for the language's special letters; Plain spells those out, and ToLetterCode brings
 * the UTF-8 samples into the code. ReadFile fetches the words filed under one letter, and
 * ReadSorted joins the files from A to Z.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/baked_file.h"
#include "core/letter_code.h"

namespace quillomar {
namespace {

struct Vocabulary {
  Language language;
  // Counts only words that can be built just as they are listed, not those that need a letter that
  // is never dealt.
  size_t at_least = 0;
  std::string_view words;  // As they are built in the game.
  std::string_view junk;   // Names, abbreviations, fragments.
  std::string_view slur;   // Spelt backwards.
};

const Vocabulary kVocabularies[] = {
    {Language::kEnglish, 250'000, "cat quizzes colour color cafe jewel raccoon spice retardant",
     "london nasa dont csc at", "ekik"},
    {Language::kFrench, 100'000, "chat été ete garçon garcon mangeons oeuf", "qqn nouveauné",
     "nipuoy"},
    {Language::kGerman, 100'000, "haus häuser haeuser straße strasse übung uebung apfel ging",
     "berlin goethes usw gmbh hauser", "ekanak"},
    {Language::kSpanish, 100'000, "casa niño nino cancion hablamos tuve", "etc cantamelo",
     "aciram"},
    {Language::kSlovenian, 100'000, "hiša hisa čas cas prst delamo", "ljubljana", "nagic"},
    {Language::kItalian, 100'000, "casa citta zebra parlate svaporata", "mario dellape xxx",
     "enorret"},
    {Language::kTurkish, 100'000, "kitap ışık şeker çocuk cocuk gözlük gozlük", "ankara isik",
     "enbi"},
};

// GoogleTest finds this by its name and the parameter's type, and PrintToStringParamName makes it
// the end of each test's name, so it must print letters, digits or underscores, and differ between
// entries.
void PrintTo(const Vocabulary& vocabulary, std::ostream* out) {
  *out << LanguageKey(vocabulary.language);
}

class BakedWords : public testing::TestWithParam<Vocabulary> {
 protected:
  std::vector<std::string> ReadFile(char letter) const {
    const std::filesystem::path& folder = language_ == Language::kEnglish ? kResources : kPacks;
    return ReadBakedLines(folder / (LanguageKey(language_) + letter + ".txt"));
  }

  std::vector<std::string> ReadSorted() const {
    std::vector<std::string> words;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      std::ranges::move(ReadFile(letter), std::back_inserter(words));
    }
    // binary_search and adjacent_find, which the tests run on the result, depend on this order.
    std::ranges::sort(words);
    return words;
  }

  // Spells out the special letters: all of them, or only those that never fall.
  std::string Plain(const std::string& word, bool keep_dealt) const {
    std::string plain;
    for (char code : word) {
      // The code is an index into the language's special letters: 'c' is the third. A code beyond
      // the last would read past them, so words must have passed the alphabet check.
      const SpecialLetter* special = code >= 'a' ? &SpecialLetters(language_)[code - 'a'] : nullptr;
      if (special && !(keep_dealt && special->dealt)) {
        plain += special->plain;
      } else {
        plain += code;
      }
    }
    return plain;
  }

  std::string Alphabet() const {
    // Without Q, W and X, which Turkish does not use and the other languages get on the next line.
    std::string letters = "ABCDEFGHIJKLMNOPRSTUVYZ";
    if (language_ != Language::kTurkish) letters += "QWX";
    for (size_t i = 0; i < SpecialLetters(language_).size(); ++i) letters += char('a' + i);
    return letters;
  }

  const Language language_ = GetParam().language;
};

TEST_P(BakedWords, AreWellFormedAndFiledByTheirFirstLetter) {
  const std::string alphabet = Alphabet();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    for (const std::string& word : ReadFile(letter)) {
      // Comes before the call of Plain, which needs known codes and whose first letter needs a
      // word that is not empty.
      ASSERT_TRUE(word.size() >= 3 && word.find_first_not_of(alphabet) == word.npos) << word;
      // A word that begins with a special letter is filed under the first letter of its plain
      // spelling.
      ASSERT_EQ(Plain(word, false).front(), letter) << word;
    }
  }
}

TEST_P(BakedWords, AreManyAndDistinctAndCanAllBeBuilt) {
  constexpr size_t kMostThatLoadSmoothly = 1'200'000;
  const std::vector<std::string> words = ReadSorted();
  size_t playable = 0;
  for (const std::string& word : words) {
    const std::string built = Plain(word, true);
    if (built == word) {
      ++playable;
    } else {
      // A word with letters that are never dealt can only be built in its plain spelling, so that
      // must be listed as well.
      ASSERT_TRUE(std::ranges::binary_search(words, built)) << word;
    }
  }
  EXPECT_GE(playable, GetParam().at_least);
  EXPECT_LE(words.size(), kMostThatLoadSmoothly);
  const auto twice = std::ranges::adjacent_find(words);
  // The message is put together only on failure, when there is a word to point at.
  EXPECT_TRUE(twice == words.end()) << *twice;
}

TEST_P(BakedWords, HoldRealWordsAndNoJunk) {
  const auto is_listed = [this](const std::string& utf8) {
    const std::string word = ToLetterCode(language_, utf8);
    // Looks only in the file where the game's filing rule puts the word, so a word filed elsewhere
    // counts as absent.
    const std::vector<std::string> file = ReadFile(Plain(word, false).front());
    return std::ranges::find(file, word) != file.end();
  };
  std::istringstream words{std::string(GetParam().words)};
  for (std::string word; words >> word;) EXPECT_TRUE(is_listed(word)) << word;
  std::istringstream junk{std::string(GetParam().junk)};
  for (std::string word; junk >> word;) EXPECT_FALSE(is_listed(word)) << word;
  // Turned round byte by byte, which works only for entries in plain ASCII. A failure does not
  // print the word.
  EXPECT_FALSE(is_listed({GetParam().slur.rbegin(), GetParam().slur.rend()}));
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, BakedWords, testing::ValuesIn(kVocabularies),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quillomar
