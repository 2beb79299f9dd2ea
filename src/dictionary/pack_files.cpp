#include "dictionary/pack_files.h"

#include <fmt/core.h>

#include <optional>

#include "platform/audio/sound.h"

namespace quillomar {
namespace {

constexpr size_t kWordFiles = 26;
static_assert(kMarkerFile == kWordFiles - 1);
constexpr std::array<const char*, kPackSize - kWordFiles> kVoices{
    "one", "two", "three", "four", "five", "go", "gameover", "levelfinish"};

// A whole pack may arrive within one frame. With no branch and no early exit, the compiler can
// test many bytes at a time.
bool HoldsOnlyLinesOfLetters(const std::string& text) {
  unsigned char strays = 0;
  for (const unsigned char byte : text) {
    const unsigned char letter = (byte | ('a' - 'A')) - 'a';
    strays |= static_cast<int>(letter > 'z' - 'a') & static_cast<int>(byte != '\n');
  }
  return strays == 0;
}

}  // namespace

std::string PackFileName(Language language, size_t index) {
  const std::string key = LanguageKey(language);
  if (index < kWordFiles) return fmt::format("{}{}.txt", key, static_cast<char>('A' + index));
  return fmt::format("{}_Snd_{}.wav", key, kVoices[index - kWordFiles]);
}

std::string TemporaryPackFileName(Language language, size_t index) {
  return PackFileName(language, index) + 'a';
}

bool IsGoodPackFile(size_t index, const Path& file) {
  if (index >= kWordFiles) return platform::WavLengthMs(file).has_value();
  const std::optional<std::string> text = platform::ReadFile(file, kLargestWordFile);
  // Every line ends in a line feed, so a file that stops within a line was cut short, however
  // whole its answer looked.
  return text && (text->empty() || text->back() == '\n') && HoldsOnlyLinesOfLetters(*text);
}

bool LanguagePackInstalled(const Path& documents, Language language) {
  return platform::FileExists(documents / PackFileName(language, kMarkerFile));
}

void RemoveLeftoverPackFiles(const Path& documents) {
  for (const Language language : kLanguages) {
    if (language == Language::kEnglish) continue;
    for (size_t index = 0; index < kPackSize; ++index) {
      platform::RemoveFile(documents / TemporaryPackFileName(language, index));
      // Where the file was received, before it was checked.
      platform::RemoveFile(documents / (PackFileName(language, index) + ".new"));
    }
  }
}

bool VerifyLanguagePack(const Path& documents, Language language,
                        const std::array<Path, kPackSize>& drafts,
                        const std::array<bool, kPackSize>& good) {
  // Another copy may be reading the files already, and its pack is as whole as this one.
  if (LanguagePackInstalled(documents, language)) return true;
  const auto install = [&](size_t index) {
    return good[index] &&
           platform::RenameFile(drafts[index], documents / PackFileName(language, index));
  };
  // A copy that installs the pack at the same moment replaces a file of it only by a whole one, all
  // at once, so the pack is whole from the moment that either copy has given the Z file its name.
  bool complete = true;
  for (size_t index = 0; index < kPackSize; ++index) {
    if (index != kMarkerFile && !install(index)) complete = false;
  }
  return (complete && install(kMarkerFile)) || LanguagePackInstalled(documents, language);
}

}  // namespace quillomar
