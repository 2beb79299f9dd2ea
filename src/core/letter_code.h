#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The seven play languages and the letter code in which their words and texts are written: one
// byte a letter, the capitals A to Z for plain letters and "a", "b", ... for a language's special
// letters. Stored words and installed packs rely on the code, so it never changes.

namespace quillomar {

enum class Language { kEnglish, kFrench, kGerman, kSpanish, kSlovenian, kItalian, kTurkish };

inline constexpr std::array kLanguages{
    Language::kEnglish,   Language::kFrench,  Language::kGerman,  Language::kSpanish,
    Language::kSlovenian, Language::kItalian, Language::kTurkish,
};

// The name used in files, charsets and the database, such as "French".
std::string LanguageKey(Language language);
std::optional<Language> LanguageFromKey(std::string_view key);

struct SpecialLetter {
  std::string_view small;    // UTF-8
  std::string_view capital;  // UTF-8
  std::string_view plain;    // How the language's crosswords spell it without the letter.
  bool dealt = false;        // Whether it falls in the game.
};

// The first entry is written "a", the second "b", and so on.
std::span<const SpecialLetter> SpecialLetters(Language language);

// Writes UTF-8 text of either case in the letter code. Accents that the language has no code for
// are folded away; everything that is no letter passes through unchanged.
std::string ToLetterCode(Language language, std::string_view utf8);

// The way back to UTF-8.
std::string ToCapitals(Language language, std::string_view coded);
std::string ToSmallLetters(Language language, std::string_view coded);

}  // namespace quillomar
