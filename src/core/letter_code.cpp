/*
 * Converts words between UTF-8 and a code of one byte a letter, in which plain letters are
 * capitals and a language's special letters are "a", "b" and so on by their place in its table.
 * ToLetterCode encodes, folding accented letters that the language lacks; ToCapitals and
 * ToSmallLetters decode for display. Coded text has a meaning only together with its language, so
 * the same one must be passed both ways.
 */
#include "core/letter_code.h"

namespace quillomar {
namespace {

// Indexed by the value of Language, so the order must match the enum.
constexpr std::array<std::string_view, kLanguages.size()> kKeys{
    "English", "French", "German", "Spanish", "Slovenian", "Italian", "Turkish"};

// A letter's place is its code: "é" is fifth, so "e", and "été" is coded "eTe". Inserting or
// moving an entry changes the codes of those after it, and words already coded would then decode
// wrongly.
constexpr SpecialLetter kFrench[] = {
    {"à", "À", "A"}, {"â", "Â", "A"}, {"æ", "Æ", "AE"}, {"ç", "Ç", "C"},
    {"é", "É", "E"}, {"è", "È", "E"}, {"ê", "Ê", "E"},  {"ë", "Ë", "E"},
    {"î", "Î", "I"}, {"ï", "Ï", "I"}, {"ô", "Ô", "O"},  {"œ", "Œ", "OE"},
    {"ù", "Ù", "U"}, {"û", "Û", "U"}, {"ü", "Ü", "U"},  {"ÿ", "Ÿ", "Y"},
};
constexpr SpecialLetter kGerman[] = {
    {"ä", "Ä", "AE"}, {"ö", "Ö", "OE"}, {"ü", "Ü", "UE"}, {"ß", "ẞ", "SS"}};
constexpr SpecialLetter kSpanish[] = {{"ñ", "Ñ", "N"}};
constexpr SpecialLetter kSlovenian[] = {{"č", "Č", "C"}, {"š", "Š", "S"}, {"ž", "Ž", "Z"}};

// In Turkish the plain "I" is the dotted letter, which is the commoner of the two and lower-cases
// to "i" like any other capital; the dotless one is the special letter.
constexpr std::string_view kDottedCapitalI = "İ";
// A typed "I" matches the first entry and becomes "a", while "i" becomes the plain "I". "İ" is not
// listed here and reaches that same "I" through kFoldings.
constexpr SpecialLetter kTurkish[] = {
    {"ı", "I", "I", true}, {"ü", "Ü", "U", true}, {"ş", "Ş", "S", true},
    {"ç", "Ç", "C"},       {"ğ", "Ğ", "G"},       {"ö", "Ö", "O"},
};

struct Folding {
  std::string_view accented;  // Two bytes a letter.
  std::string_view plain;
};

constexpr Folding kFoldings[] = {
    {"àáâãäåÀÁÂÃÄÅ", "A"}, {"æÆ", "AE"}, {"çčćÇČĆ", "C"},       {"èéêëÈÉÊË", "E"}, {"ğĞ", "G"},
    {"ìíîïıÌÍÎÏİ", "I"},   {"ñÑ", "N"},  {"òóôõöøÒÓÔÕÖØ", "O"}, {"œŒ", "OE"},      {"şšŞŠ", "S"},
    {"ùúûüÙÚÛÜ", "U"},     {"ß", "SS"},  {"ýÿÝŸ", "Y"},         {"žŽ", "Z"},
};

// Appends the code of the character that begins `text`, and returns how many bytes it took.
size_t AppendCode(Language language, std::string_view text, std::string& coded) {
  char code = 'a';
  // The language's own letters go before the folding, which would otherwise turn a French "é" into
  // a plain "E".
  for (const SpecialLetter& letter : SpecialLetters(language)) {
    for (std::string_view form : {letter.small, letter.capital}) {
      if (text.starts_with(form)) {
        coded += code;
        // Not a fixed two: "ẞ" takes three bytes and the Turkish "I" one.
        return form.size();
      }
    }
    ++code;
  }
  const char first = text.front();
  if (static_cast<unsigned char>(first) >= 0x80 && text.size() >= 2) {
    for (const Folding& folding : kFoldings) {
      const size_t at = folding.accented.find(text.substr(0, 2));
      // An odd position would be the second byte of one letter joined to the first of the next.
      if (at != std::string_view::npos && at % 2 == 0) {
        coded += folding.plain;
        return 2;
      }
    }
  }
  // Small letters must become capitals here, as the small ones stand for special letters. Other
  // bytes pass unchanged, so a character in none of the tables is copied byte by byte.
  coded += first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
  return 1;
}

// Null for a plain letter, and for every code in a language without special letters. The pointer
// is into a constant table, so it stays valid.
const SpecialLetter* FindSpecial(Language language, char code) {
  const std::span<const SpecialLetter> letters = SpecialLetters(language);
  const int index = code - 'a';
  return index >= 0 && index < std::ssize(letters) ? &letters[index] : nullptr;
}

}  // namespace

std::string LanguageKey(Language language) {
  return std::string(kKeys[static_cast<size_t>(language)]);
}

// The match is exact, capitals included.
std::optional<Language> LanguageFromKey(std::string_view key) {
  for (Language language : kLanguages) {
    if (LanguageKey(language) == key) return language;
  }
  return std::nullopt;
}

std::span<const SpecialLetter> SpecialLetters(Language language) {
  switch (language) {
    case Language::kFrench:
      return kFrench;
    case Language::kGerman:
      return kGerman;
    case Language::kSpanish:
      return kSpanish;
    case Language::kSlovenian:
      return kSlovenian;
    case Language::kTurkish:
      return kTurkish;
    // With no special letters, accents are folded away: the Italian "perché" is coded "PERCHE",
    // and decoding does not bring the accent back.
    default:
      return {};
  }
}

std::string ToLetterCode(Language language, std::string_view utf8) {
  std::string coded;
  while (!utf8.empty()) utf8.remove_prefix(AppendCode(language, utf8, coded));
  return coded;
}

std::string ToCapitals(Language language, std::string_view coded) {
  std::string text;
  for (char code : coded) {
    if (const SpecialLetter* letter = FindSpecial(language, code)) {
      text += letter->capital;
    } else if (language == Language::kTurkish && code == 'I') {
      text += kDottedCapitalI;
    } else {
      text += code;
    }
  }
  return text;
}

// The German "STRAdE" gives "straße" here and "STRAẞE" in ToCapitals. Turkish needs no case of its
// own, since its plain "I" lower-cases to "i".
std::string ToSmallLetters(Language language, std::string_view coded) {
  std::string text;
  for (char code : coded) {
    if (const SpecialLetter* letter = FindSpecial(language, code)) {
      text += letter->small;
    } else {
      text += code >= 'A' && code <= 'Z' ? static_cast<char>(code - 'A' + 'a') : code;
    }
  }
  return text;
}

}  // namespace quillomar
