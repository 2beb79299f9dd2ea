/*
 * Keeps the player's settings as lines of a key and its value. One table ties each key to a stored
 * string, and both reading and writing walk it. Loading parses the file, mends volumes that cannot
 * be used, derives live switches from the text and saves at once. Changes go the other way through
 * CopyLiveValues, which fills the stored strings that the next save writes.
 */
#include "core/settings.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/music_player.h"
#include "core/stored_lines.h"

namespace quillomar {
namespace {

struct Line {
  std::string_view key;
  // Null for the language.
  std::string StoredSettings::*value;
};

// The order is that of the lines in the file. No key may begin another, since Parse compares
// beginnings and goes on after a match, so one line would then set two values.
constexpr Line kLines[] = {
    {"SettingMusicVol", &StoredSettings::SettingMusicVol},
    {"SettingGameVolume", &StoredSettings::SettingGameVolume},
    {"SettingShuffleSongs", &StoredSettings::SettingShuffleSongs},
    {"SettingLoopSongs", &StoredSettings::SettingLoopSongs},
    {"SettingDoOnlineLookup", &StoredSettings::SettingDoOnlineLookup},
    {"SettingDoLetterPreview", &StoredSettings::SettingDoLetterPreview},
    {"SettingCurrentSearchSite", &StoredSettings::SettingCurrentSearchSite},
    {"SettingCurrentSongNumber", &StoredSettings::SettingCurrentSongNumber},
    {"SettingRotateBackground", &StoredSettings::SettingRotateBackground},
    {"SettingSuggestWord", &StoredSettings::SettingSuggestWord},
    {"SettingUseGameCenter", &StoredSettings::SettingUseGameCenter},
    {"SettingUseOpenFeint", &StoredSettings::SettingUseOpenFeint},
    {"SettingUsePapaya", &StoredSettings::SettingUsePapaya},
    {"SettingUseFaceBook", &StoredSettings::SettingUseFaceBook},
    {"CurrentGameLanguage", nullptr},
    {"SettingCurrentPlayer", &StoredSettings::SettingCurrentPlayer},
};

// The game writes sixteen short lines, one of which may hold a name of up to 2000 bytes.
constexpr size_t kLargestFile = 16 << 10;

// What is left in a float when a volume has been stepped down to nothing by sevenths.
constexpr std::string_view kSteppedToSilence = "5.3946838107777e-08";

// The whole text has to be a finite number: an empty one, "0.5x" and "inf" give nothing.
std::optional<double> ReadNumber(std::string_view text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
    return std::nullopt;
  }
  return number;
}

// A volume that is no number takes the fallback, and one outside 0 to 1 goes to the nearer end, so
// "1.7" becomes "1". A usable one keeps its text.
void MendVolume(std::string& volume, const std::string& fallback) {
  const std::optional<double> number = ReadNumber(volume);
  if (!number) {
    volume = fallback;
  } else if (*number < 0 || *number > 1) {
    volume = NumberText(std::clamp(*number, 0.0, 1.0));
  }
}

}  // namespace

std::string SwitchText(bool on) { return on ? "true" : "false"; }

// Rounds to 14 significant digits and drops trailing zeros, so that 3.0 is stored as "3".
std::string NumberText(double number) { return fmt::format("{:.14g}", number); }

Settings::Settings(Path file, const std::string& device_user)
    : CurrentPlayer(device_user.empty() ? "unknown1" : device_user),
      file_(std::move(file), kLargestFile) {
  SettingCurrentPlayer = CurrentPlayer;
}

void Settings::LoadSettings(const BuildSwitches& switches, const PlatformFlags& flags) {
  Parse(file_.Read().value_or(""));
  // Parse has already set the live switches from the file, so both forms have to be cleared, and
  // before the save.
  if (!switches.SocialSupport || flags.isAndroid) {
    SettingUseGameCenter = SettingUsePapaya = SwitchText(false);
    UseGameCenter = UsePapaya = false;
  }
  SaveSettings();
}

void Settings::SaveSettings() { file_.Write(Format()); }

// Settings that the text lacks keep their present values, and lines without a known key are passed
// over.
void Settings::Parse(std::string_view text) {
  ForEachStoredLine(text, [this](std::string_view line) {
    for (const auto& [key, stored] : kLines) {
      if (!line.starts_with(key)) continue;
      // Key and value stand together with nothing between them: "SettingMusicVol0.4" leaves "0.4".
      const std::string_view value = line.substr(key.size());
      if (stored != nullptr) {
        this->*stored = value;
      } else {
        CurrentGameLanguage = LanguageFromKey(value).value_or(Language::kEnglish);
      }
    }
  });
  ApplyStoredValues();
}

void Settings::ApplyStoredValues() {
  // Has to come before the mending, which would let so small a number stand as a volume in range.
  if (SettingMusicVol == kSteppedToSilence) SettingMusicVol = "0";
  MendVolume(SettingMusicVol, StoredSettings().SettingMusicVol);
  MendVolume(SettingGameVolume, StoredSettings().SettingGameVolume);
  // These two opt-ins last for one run only.
  SettingUseOpenFeint = SettingUseFaceBook = SwitchText(false);
  if (SettingCurrentPlayer.empty()) SettingCurrentPlayer = CurrentPlayer;

  // The test decides what damaged text means: lookup and preview are off only for "false", the
  // others on only for "true".
  ShuffleSongs = SettingShuffleSongs == "true";
  LoopSongs = SettingLoopSongs == "true";
  DoOnLineLookup = SettingDoOnlineLookup != "false";
  DoLetterPreview = SettingDoLetterPreview != "false";
  BackgroundRotate = SettingRotateBackground == "true";
  SuggestWord = SettingSuggestWord == "true";
  UseGameCenter = SettingUseGameCenter == "true";
  UsePapaya = SettingUsePapaya == "true";
  LanguageIndex = static_cast<int>(CurrentGameLanguage) + 1;
  CurrentPlayer = SettingCurrentPlayer;
}

std::string Settings::Format() const {
  std::string text;
  for (const auto& [key, stored] : kLines) {
    std::string value = stored != nullptr ? this->*stored : LanguageKey(CurrentGameLanguage);
    // A line break inside a name would start a new line, which Parse could take for another
    // setting.
    std::erase_if(value, [](char c) { return c == '\n' || c == '\r'; });
    text += fmt::format("{}{}\n", key, value);
  }
  return text;
}

void Settings::CopyLiveValues(double music_volume, double effects_volume, int song_number) {
  SettingMusicVol = NumberText(music_volume);
  // Comparing the texts works because NumberText has just written the volume with the same 14
  // digits.
  if (SettingMusicVol == kSteppedToSilence) SettingMusicVol = "0";
  SettingGameVolume = NumberText(effects_volume);
  SettingShuffleSongs = SwitchText(ShuffleSongs);
  SettingLoopSongs = SwitchText(LoopSongs);
  SettingDoOnlineLookup = SwitchText(DoOnLineLookup);
  SettingDoLetterPreview = SwitchText(DoLetterPreview);
  SettingCurrentSearchSite = NumberText(CurrentSearchSite);
  SettingCurrentSongNumber = NumberText(song_number);
  SettingRotateBackground = SwitchText(BackgroundRotate);
  SettingSuggestWord = SwitchText(SuggestWord);
  SettingUseGameCenter = SwitchText(UseGameCenter);
  SettingUseOpenFeint = SwitchText(UseOpenFeint);
  SettingUsePapaya = SwitchText(UsePapaya);
}

double Settings::music_volume() const { return ReadNumber(SettingMusicVol).value_or(0); }

double Settings::effects_volume() const { return ReadNumber(SettingGameVolume).value_or(0); }

// A fraction is cut off. Text that is no number, or a number outside 1 to TotalSongs, gives song
// 1.
int Settings::song_number() const {
  const double number = ReadNumber(SettingCurrentSongNumber).value_or(1);
  return number >= 1 && number <= TotalSongs ? static_cast<int>(number) : 1;
}

}  // namespace quillomar
