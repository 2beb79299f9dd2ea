#include "screens/audio_switches.h"

#include "platform/display/image.h"

namespace quillomar {
namespace {

// Five of the seven steps of the game screen's volume control.
constexpr double kMusicOnVolume = 0.71428572;

void StoreEffectsVolume(Shared& shared, double volume) {
  SetEffectsVolume(shared.engine.audio, volume);
  shared.settings.SettingGameVolume = NumberText(volume);
  shared.settings.SaveSettings();
}

// The click is heard either way: the sound comes on before it, and goes off after it.
void SwitchSound(Shared& shared, bool on) {
  if (on) {
    StoreEffectsVolume(shared, 1);
  } else {
    // The sound still goes off if the player has left the menu by then.
    shared.engine.scope.After(kSpinMs, [&shared] { StoreEffectsVolume(shared, 0); });
  }
  shared.engine.audio.Play(channel::kSoundSwitch.For(on), shared.sounds.Snd_clockhit);
}

void SwitchMusic(Shared& shared, bool on) {
  platform::Audio& audio = shared.engine.audio;
  const double volume = on ? kMusicOnVolume : 0;
  audio.Play(channel::kMusicSwitch.For(on), shared.sounds.Snd_clockhit);
  audio.SetVolume(channel::kMusic, volume);
  if (audio.IsPlaying(channel::kMusic)) audio.Stop(channel::kMusic);
  shared.music.MusicOff = !on;
  if (on) shared.music.NextSong();
  shared.settings.SettingMusicVol = NumberText(volume);
  shared.settings.SaveSettings();
}

}  // namespace

AudioSwitches::AudioSwitches(Scope& scope, Group& parent, Shared& shared, Pulse& pulse)
    : sound_(scope, parent, "btnVolume.png", "btnNoSound.png", shared.screen.btnSize),
      music_(scope, parent, "btnMusic.png", "btnNoMusic.png", shared.screen.btnSize) {
  sound_.tapped = [&shared](bool on) { SwitchSound(shared, on); };
  music_.tapped = [&shared](bool on) { SwitchMusic(shared, on); };
  for (const bool on : {true, false}) {
    pulse.Add(sound_.picture(on));
    pulse.Add(music_.picture(on));
  }

  const bool music_on = shared.settings.music_volume() != 0;
  sound_.Show(shared.settings.effects_volume() != 0);
  music_.Show(music_on);
  if (music_on && !shared.engine.audio.IsPlaying(channel::kMusic)) shared.music.NextSong();
}

void AudioSwitches::MoveTo(Vec2 sound, Vec2 music) {
  sound_.MoveTo(sound);
  music_.MoveTo(music);
}

void AudioSwitches::Hide() {
  sound_.Hide();
  music_.Hide();
}

}  // namespace quillomar
