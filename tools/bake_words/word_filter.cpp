/*
 * Sifts dictionary entries by their form and then by two lists of patterns. Entries and patterns
 * alike are turned into the letter code before they are compared, so both must go through the same
 * language. Accepts tests the form first and looks in the lists last.
 */
#include "bake_words/word_filter.h"

#include <algorithm>

#include "bake_words/text_file.h"

namespace quillomar {
namespace {

constexpr size_t kShortestWord = 3;

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsCapital(c) || IsSmall(c); }

// Only small letters are turned, so capitals, accented letters and a closing star stay as they
// are. Turning twice gives the text back.
std::string Rot13(std::string text) {
  for (char& c : text) {
    if (IsSmall(c)) c = static_cast<char>('a' + (c - 'a' + 13) % 26);
  }
  return text;
}

bool BeginsWithCapital(std::string_view utf8) {
  constexpr std::string_view kAccented = "ÀÁÂÄÅÇĆČÈÉÍÎİÑÓÖŞŠÚÜŽ";  // Two bytes a letter.
  // The text must not be empty. An accented capital is compared as its whole two bytes, as the
  // first byte alone is shared with small letters.
  return IsCapital(utf8.front()) || kAccented.find(utf8.substr(0, 2)) != std::string_view::npos;
}

}  // namespace

WordFilter::WordFilter(Language language, const std::filesystem::path& lists)
    : language_(language) {
  const std::string file = LanguageKey(language) + ".txt";
  for (const std::string& pattern : ReadWords(lists / "slurs" / file)) LeaveOut(Rot13(pattern));
  for (const std::string& pattern : ReadWords(lists / "junk" / file)) LeaveOut(pattern);
}

bool WordFilter::Accepts(const std::string& entry) const {
  const std::string coded = ToLetterCode(language_, entry);
  if (coded.size() < kShortestWord || !std::ranges::all_of(coded, IsLetter)) return false;
  if (std::any_of(entry.begin() + 1, entry.end(), IsCapital)) return false;
  // German nouns have a capital too, so that language's names are on its list of junk.
  if (language_ != Language::kGerman && BeginsWithCapital(entry)) return false;
  // The Turkish alphabet lacks these letters, and they never fall.
  if (language_ == Language::kTurkish && coded.find_first_of("QWX") != std::string::npos) {
    return false;
  }
  return !IsLeftOut(coded);
}

void WordFilter::LeaveOut(const std::string& pattern) {
  std::string coded = ToLetterCode(language_, pattern);
  // A star at the end makes the pattern a beginning: "abc*" leaves out every word that starts with
  // the code of "abc", and that code itself.
  if (coded.ends_with('*')) {
    coded.pop_back();
    beginnings_left_out_.push_back(coded);
  } else {
    words_left_out_.insert(coded);
  }
}

bool WordFilter::IsLeftOut(const std::string& coded) const {
  return words_left_out_.contains(coded) ||
         std::ranges::any_of(beginnings_left_out_, [&coded](const std::string& start) {
           return coded.starts_with(start);
         });
}

}  // namespace quillomar
