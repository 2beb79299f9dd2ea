#pragma once

#include <array>

#include "core/letter_code.h"
#include "platform/audio/audio.h"

namespace quillomar {

using Sound = platform::Sound;

// The channel plan. A sound cuts off only what is still playing on its own channel.
namespace channel {

inline constexpr int kMusic = platform::kStreamChannel;
// Screen changes, the start of a game, and the effects volume's samples. That volume is read here.
inline constexpr int kScreen = 2;
inline constexpr int kCount = 3;
inline constexpr int kField = 3;
inline constexpr int kLevelEnd = 4;
inline constexpr int kButton = 4;
inline constexpr int kBackgroundSwitch = 5;
inline constexpr int kQuit = 10;
inline constexpr int kSpokenWord = 11;
inline constexpr int kShare = 12;
inline constexpr int kExit = 12;
inline constexpr int kWordFound = 16;
inline constexpr int kWordGrows = 17;
inline constexpr int kWordRefused = 18;
inline constexpr int kStillRefused = 19;
inline constexpr int kWordAccepted = 20;
inline constexpr int kHelp = 20;
inline constexpr int kBonus = 21;
inline constexpr int kExplosion = 22;
inline constexpr int kWalls = 30;

// A switch clicks on one channel when it is turned off and on another when it is turned on.
struct Switch {
  int off;
  int on;

  constexpr int For(bool turned_on) const { return turned_on ? on : off; }
};

inline constexpr Switch kSoundSwitch{6, 7};
inline constexpr Switch kSuggestSwitch{6, 7};
inline constexpr Switch kMusicSwitch{8, 9};
inline constexpr Switch kPreviewSwitch{8, 9};
inline constexpr Switch kLookUpSwitch{8, 9};
inline constexpr Switch kLoopSwitch{11, 12};
inline constexpr Switch kShuffleSwitch{13, 14};

}  // namespace channel

// Every channel but the music's carries the effects volume.
void SetEffectsVolume(platform::Audio& audio, double volume);

// What is spoken during a level.
struct Voices {
  // "One" to "five".
  std::array<Sound, 5> Snd_count;
  Sound Snd_go;
  Sound Snd_levelfinish;
  Sound Snd_gameover;
};

// The voices of an installed language pack. One that is missing is silence.
Voices LoadPackVoices(platform::Audio& audio, const platform::Path& documents, Language language);

// The effects, all loaded at start-up so that playing one reads no file.
struct Sounds {
  explicit Sounds(platform::Audio& audio);

  Sound Snd_camera;
  Sound Snd_coin;
  Sound Snd_StartButton;
  Sound Snd_clockhit;
  Sound Snd_whoosh;
  Sound Snd_targethit;
  Sound Snd_cross;
  Sound Snd_tick;
  Sound Snd_wall;
  Sound Snd_timeup;
  Sound Snd_zap;
  Sound Snd_correct;
  Sound Snd_achievement;
  // A rising scale.
  std::array<Sound, 9> Snd_Hits;
  std::array<Sound, 3> ExplosionSounds;
  Voices english;
};

}  // namespace quillomar
