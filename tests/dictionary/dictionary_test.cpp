/*
 * Checks how word lists file raw lines and how a loader refills a dictionary from letter files on
 * disk. ListOf copies one list into strings so that both tests can compare contents and order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dictionary/dictionary_loader.h"
#include "support/temporary_directory.h"

namespace quillomar {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> ListOf(const WordLists& lists, std::string_view word) {
  std::vector<std::string> entries;
  lists.SelectWordList(word).ForEach([&](std::string_view entry) { entries.emplace_back(entry); });
  return entries;
}

TEST(WordListsTest, ALineIsFiledAsItStandsByItsFirstTwoCapitals) {
  WordLists lists;
  lists.AddLines("CAT\nAZURE\nA\nAbE\nZEBRA\nZZZ\nZ\naTE\n\n\xff\ncat\nCAB\r\nCAT");

  EXPECT_THAT(ListOf(lists, "CA"), ElementsAre("CAT", "CAB\r", "CAT"));
  EXPECT_THAT(ListOf(lists, "A"), ElementsAre("AZURE", "A", "AbE"));
  EXPECT_THAT(ListOf(lists, "ZEST"), ElementsAre("ZEBRA"));
  // The empty word selects the list for lines with no other home: blank, lower-case, non-ASCII,
  // and Z lines such as ZZZ and Z.
  EXPECT_THAT(ListOf(lists, ""), ElementsAre("ZZZ", "Z", "aTE", "", "\xff", "cat"));
}

TEST(DictionaryLoaderTest, ALoadReplacesTheLastLanguageAndGoesOnPastAMissingFile) {
  const TemporaryDirectory home;
  const auto directories = platform::DirectoriesUnder(home.path(), home / "resources");
  platform::WriteFile(directories.resources / "EnglishC.txt", "CAT\n");
  platform::WriteFile(directories.documents / "EnglishC.txt", "CATS\n");
  platform::WriteFile(directories.documents / "FrenchZ.txt", "ZUT\n");
  Dictionary dictionary;
  const auto load = [&](Language language) {
    DictionaryLoader loader(dictionary, language, directories);
    std::vector<std::string> read_at;
    while (!loader.read_all()) {
      // Read before the load step, so each entry shows the progress at which a file was found; a
      // false return just moves the loop on.
      const std::string percentage = loader.percentage();
      if (loader.LoadDictLetter()) read_at.push_back(percentage);
    }
    loader.FinishDictionary();
    return read_at;
  };

  // CATS would also be filed under CA, so its absence shows the resources copy wins over the one
  // in documents.
  EXPECT_THAT(load(Language::kEnglish), ElementsAre("14%"));
  EXPECT_THAT(ListOf(dictionary.lists, "CA"), ElementsAre("CAT"));

  EXPECT_THAT(load(Language::kFrench), ElementsAre("100%"));
  EXPECT_THAT(ListOf(dictionary.lists, "CA"), IsEmpty());
  EXPECT_THAT(ListOf(dictionary.lists, "ZU"), ElementsAre("ZUT"));
  EXPECT_EQ(dictionary.LastLanguageLoaded, Language::kFrench);
}

}  // namespace
}  // namespace quillomar
