/*
 * Loads the effects and the spoken voices, and sets the volume of the effects. The English voices
 * and those of a language pack go through one template, and differ only in how the loader turns a
 * name into a file.
 */
#include "core/sounds.h"

#include <fmt/core.h>

namespace quillomar {
namespace {

// The loader gets the bare part of a name: "go" becomes Snd_English_go.wav for the English voices.
template <class Loader>
Voices LoadVoices(Loader load) {
  return {{load("one"), load("two"), load("three"), load("four"), load("five")},
          load("go"),
          load("levelfinish"),
          load("gameover")};
}

}  // namespace

void SetEffectsVolume(platform::Audio& audio, double volume) {
  // The music has to keep the lowest channel, as any below it would be passed over.
  for (int each = channel::kMusic + 1; each <= platform::kChannels; ++each) {
    audio.SetVolume(each, volume);
  }
}

Voices LoadPackVoices(platform::Audio& audio, const platform::Path& documents, Language language) {
  return LoadVoices([&](const char* name) {
    return audio.LoadFile(documents / fmt::format("{}_Snd_{}.wav", LanguageKey(language), name));
  });
}

// Snd_targethit shares the sound of Snd_StartButton, and so has to be declared after it.
Sounds::Sounds(platform::Audio& audio)
    : Snd_camera(audio.Load("Snd_camera.wav")),
      Snd_coin(audio.Load("Snd_coin.wav")),
      Snd_StartButton(audio.Load("Snd_targethit.wav")),
      Snd_clockhit(audio.Load("Snd_clock.wav")),
      Snd_whoosh(audio.Load("Snd_whoosh.wav")),
      Snd_targethit(Snd_StartButton),
      Snd_cross(audio.Load("Snd_cross.wav")),
      Snd_tick(audio.Load("Snd_tick.wav")),
      Snd_wall(audio.Load("Snd_walls.wav")),
      Snd_timeup(audio.Load("Snd_English_timeup.wav")),
      Snd_zap(audio.Load("Snd_zap.wav")),
      Snd_correct(audio.Load("Snd_correct.wav")),
      Snd_achievement(audio.Load("Snd_achievement.wav")),
      english(LoadVoices(
          [&](const char* name) { return audio.Load(fmt::format("Snd_English_{}.wav", name)); })) {
  for (size_t i = 0; i < Snd_Hits.size(); ++i) {
    Snd_Hits[i] = audio.Load(fmt::format("Snd_hit{:02}.wav", i + 1));
  }
  for (size_t i = 0; i < ExplosionSounds.size(); ++i) {
    ExplosionSounds[i] = audio.Load(fmt::format("Snd_explosion{}.wav", i + 1));
  }
}

}  // namespace quillomar
