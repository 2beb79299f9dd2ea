#include "bake_words/word_filter.h"

#include <algorithm>

#include "bake_words/text_file.h"

namespace quillomar {
namespace {

constexpr size_t kShortestWord = 3;

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsCapital(c) || IsSmall(c); }

std::string Rot13(std::string text) {
  for (char& c : text) {
    if (IsSmall(c)) c = static_cast<char>('a' + (c - 'a' + 13) % 26);
  }
  return text;
}

bool HasCapital(std::string_view utf8) {
  constexpr std::string_view kAccented[] = {"À", "Á", "Â", "Ä", "Å", "Ç", "Č", "È", "É", "Í",
                                            "Î", "İ", "Ñ", "Ó", "Ö", "Ş", "Š", "Ú", "Ü", "Ž"};
  return std::ranges::any_of(utf8, IsCapital) ||
         std::ranges::any_of(kAccented, [utf8](auto capital) { return utf8.starts_with(capital); });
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
  return coded.size() >= kShortestWord && std::ranges::all_of(coded, IsLetter) &&
         !HasCapital(entry) && !IsLeftOut(coded);
}

void WordFilter::LeaveOut(const std::string& pattern) {
  std::string coded = ToLetterCode(language_, pattern);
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
