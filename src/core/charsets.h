#pragma once

#include <string>

#include "core/letter_code.h"
#include "platform/storage/resources.h"
#include "platform/text/charset.h"

namespace quillomar {

// The charsets that are the same in every language.
inline constexpr char kGreenClockCharset[] = "FONT_REMAINING_TIME_WARNING";
inline constexpr char kRedClockCharset[] = "FONT_REMAINING_TIME";
inline constexpr char kScoreCharset[] = "FONT6";
inline constexpr char kWordScoreCharset[] = "FONT8";
inline constexpr char kTimeSoFarCharset[] = "FONT10";
inline constexpr char kTitleCharset[] = "FONT13";
inline constexpr char kQualifyCharset[] = "FONT15";

// The charsets that each language has its own of.
enum class Font {
  kFallingLetter,  // FONT_FALLING_LETTER
  kWord,           // FONT_CORRECTTEXT
  kHeading,        // FONT_CORRECTTEXT_CLONED
  kSuggestion,     // FONT14
  kMarquee,        // FONT7
  kText,           // FONT12
  kSpare,          // FONT16
};

// "FONT12" in English, "FONT12_French" in French, and so on.
std::string CharsetName(Font font, Language language = Language::kEnglish);

// The common charsets and the English ones.
void RegisterCharsets(platform::Charsets& charsets, platform::Resources& resources);
// Registers a language's charsets, unless that has been done.
void SwapForeignFont(platform::Charsets& charsets, platform::Resources& resources,
                     Language language);

}  // namespace quillomar
