/*
 * Builds the game's charsets from two kinds of source, sprite sheet frames and glyph tables, and
 * registers them by name. RegisterCharsets does the common ones and then hands English to
 * SwapForeignFont, which serves the other languages in the same way when it is called for them.
 * CharsetName makes the names of the glyph charsets, so code that looks one up should ask it for
 * the name too.
 */
#include "core/charsets.h"

#include "data/tables.h"

namespace quillomar {
namespace {

using platform::Charset;

// The three braces stand for frames that no text uses.
constexpr std::string_view kLedOrder = "0123456789A{BCDEFGHIJKLMNO{PQRSTU{VWXYZ'*@():,$.!-%+?;#/_";
constexpr std::string_view kHeadingOrder = "12345678";
constexpr double kBlankAdvance = 25;

struct FrameCharset {
  const char* name;
  const char* sheet;
  std::string_view order;
  double scale;
};

constexpr FrameCharset kFrameCharsets[] = {
    {kGreenClockCharset, "font_LED_Big_Green", kLedOrder, 2},
    {kRedClockCharset, "font_LED_Big_Red", kLedOrder, 2},
    {kScoreCharset, "font_LED_Big_Blue", kLedOrder, 2},
    {kWordScoreCharset, "font_LED_Big_Grey", kLedOrder, 1},
    {kTimeSoFarCharset, "font_LED_Big_Purple", kLedOrder, 1},
    {kTitleCharset, "font_Headings", kHeadingOrder, 1},
    {kQualifyCharset, "font_LED_Big_Red", kLedOrder, 1},
};

// The language's key goes between the two halves of the name.
struct GlyphCharset {
  Font font;
  const char* stem;
  const char* ending;
  bool large;
  double scale;
};

// CharsetName uses a Font's value as the index here, so the rows must keep the order of the enum.
constexpr GlyphCharset kGlyphCharsets[] = {
    {Font::kFallingLetter, "FONT", "_FALLING_LETTER", true, 1},
    {Font::kWord, "FONT", "_CORRECTTEXT", true, 0.6},
    {Font::kHeading, "FONT", "_CORRECTTEXT_CLONED", true, 0.5},
    {Font::kSuggestion, "FONT14", "", false, 1},
    {Font::kMarquee, "FONT7", "", false, 1},
    {Font::kText, "FONT12", "", false, 1},
    {Font::kSpare, "FONT16", "", false, 1},
};

}  // namespace

// English has no key in its names: kFallingLetter gives "FONT_FALLING_LETTER" in English and
// "FONT_French_FALLING_LETTER" in French.
std::string CharsetName(Font font, Language language) {
  const GlyphCharset& charset = kGlyphCharsets[static_cast<size_t>(font)];
  const std::string key = language == Language::kEnglish ? "" : "_" + LanguageKey(language);
  return charset.stem + key + charset.ending;
}

void RegisterCharsets(platform::Charsets& charsets, platform::Resources& resources) {
  for (const auto& [name, sheet, order, scale] : kFrameCharsets) {
    charsets.Register(
        name, Charset::FromFrames(getSpriteSheetData(resources, sheet), std::string(sheet) + ".png",
                                  order, kBlankAdvance, scale));
  }
  SwapForeignFont(charsets, resources, Language::kEnglish);
}

void SwapForeignFont(platform::Charsets& charsets, platform::Resources& resources,
                     Language language) {
  // A language's charsets are registered together, so the first one stands for them all, and a
  // repeated call loads no tables.
  if (charsets.Has(CharsetName(Font::kFallingLetter, language))) return;
  const std::string name = "font_" + LanguageKey(language);
  const platform::GlyphTable large = LoadGlyphTable(resources, name);
  // The English table's name lacks the second underscore: "font_EnglishSmall", but
  // "font_French_Small".
  const platform::GlyphTable small =
      LoadGlyphTable(resources, name + (language == Language::kEnglish ? "Small" : "_Small"));
  for (const GlyphCharset& charset : kGlyphCharsets) {
    charsets.Register(CharsetName(charset.font, language),
                      Charset::FromGlyphs(charset.large ? large : small, charset.scale));
  }
}

}  // namespace quillomar
