#pragma once

#include <string>
#include <string_view>

#include "core/device_profiles.h"
#include "core/launch_settings.h"
#include "core/letter_code.h"
#include "platform/storage/stored_file.h"

namespace quillomar {

// The values of "Settings.txt", as the text in which they are stored, with their defaults.
struct StoredSettings {
  std::string SettingMusicVol = "0.4";
  std::string SettingGameVolume = "0.8";
  std::string SettingShuffleSongs = "true";
  std::string SettingLoopSongs = "false";
  std::string SettingDoOnlineLookup = "false";
  std::string SettingDoLetterPreview = "true";
  std::string SettingCurrentSearchSite = "1";
  std::string SettingCurrentSongNumber = "1";
  std::string SettingRotateBackground = "true";
  std::string SettingSuggestWord = "true";
  std::string SettingUseGameCenter = "false";
  std::string SettingUseOpenFeint = "false";
  std::string SettingUsePapaya = "false";
  std::string SettingUseFaceBook = "false";
  std::string SettingCurrentPlayer;
};

// The stored forms of a switch and of a number.
std::string SwitchText(bool on);
std::string NumberText(double number);

// The player's choices. The live switches act at once; one reaches the file only when a screen
// copies it into its stored value and calls SaveSettings. The language is both live and stored.
struct Settings : StoredSettings {
  // `device_user` is the player's name until another is stored.
  Settings(Path file, const std::string& device_user);

  // Reads the file, keeps the networks off where they cannot be had, and writes it back. A file
  // that is there but cannot be read gives the defaults and is left as it is for the whole run.
  void LoadSettings(const BuildSwitches& switches, const PlatformFlags& flags);
  void SaveSettings();

  // The same without the file.
  void Parse(std::string_view text);
  std::string Format() const;

  // Copies the live switches, but for Facebook's, and these three into their stored values.
  void CopyLiveValues(double music_volume, double effects_volume, int song_number);

  // Stored values as usable numbers.
  double music_volume() const;
  double effects_volume() const;
  int song_number() const;

  bool ShuffleSongs = true;
  bool LoopSongs = false;
  bool DoOnLineLookup = false;
  bool DoLetterPreview = true;
  bool SuggestWord = true;
  bool BackgroundRotate = true;
  // Counts from 1, and is 1 at every launch.
  int CurrentSearchSite = 1;

  bool UseGameCenter = false;
  bool UseOpenFeint = false;
  bool UsePapaya = false;
  bool UseFaceBook = false;

  Language CurrentGameLanguage = Language::kEnglish;
  Language PreviousGameLanguage = Language::kEnglish;
  // The language screen's selection, from 1.
  int LanguageIndex = 1;
  std::string CurrentPlayer;

 private:
  void ApplyStoredValues();

  platform::StoredFile file_;
};

}  // namespace quillomar
