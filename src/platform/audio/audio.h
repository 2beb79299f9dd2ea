#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/audio/sound.h"
#include "platform/loop/scope.h"
#include "platform/storage/resources.h"

namespace platform {

// The 32 audio channels. Without a mixer nothing is heard, but a channel still counts as playing
// for as long as its sound lasts on the game's clock.
class Audio {
 public:
  Audio(Loop& loop, Resources& resources, std::unique_ptr<Mixer> mixer);

  Sound Load(const std::string& resource);
  Sound LoadFile(const Path& path);

  // Each first stops whatever the channel was playing.
  void Play(int channel, const Sound& sound);
  void PlayLooping(int channel, const Sound& sound);
  // Plays a resource once on kStreamChannel. An ".aac" that is missing is played from the ".ogg"
  // of its name. A stream that cannot be played is ten seconds of silence, so that whoever waits
  // for its end does not ask again every frame.
  void PlayStream(const std::string& resource);

  void Stop(int channel);
  void Pause(int channel) { SetPaused(channel, true); }
  void Resume(int channel) { SetPaused(channel, false); }
  // A paused channel is not playing.
  bool IsPlaying(int channel) const;

  // Kept as a 32-bit float from 0 to 1, and reported as kept.
  void SetVolume(int channel, double volume);
  double Volume(int channel) const { return at(channel).volume; }

  // Silences the device while the application is suspended; the channels keep their state.
  void SetSuspended(bool suspended);

  Signal<void(int channel, const std::string& file)> started;

 private:
  struct Channel {
    float volume = 1;
    bool paused = false;
    // Whether the mixer is playing it; if not, `remaining_ms` runs down in its place.
    bool audible = false;
    double remaining_ms = 0;
    // Kept so that the samples outlast their owner while they play.
    Sound sound;
  };

  Channel& at(int channel) { return channels_.at(channel - 1); }
  const Channel& at(int channel) const { return channels_.at(channel - 1); }
  void Start(int channel, const Sound& sound, bool loop);
  void SetPaused(int channel, bool paused);

  Resources& resources_;
  std::unique_ptr<Mixer> mixer_;
  std::array<Channel, kChannels> channels_;
  Scope scope_;
};

}  // namespace platform
