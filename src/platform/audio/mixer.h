#pragma once

#include <memory>

#include "platform/audio/sound.h"

namespace platform {

inline constexpr int kChannels = 32;
// Channels count from 1. The first plays streams, and the others play sounds.
inline constexpr int kStreamChannel = 1;

// The sound device, as Audio drives it.
class Mixer {
 public:
  // Null when there is no device.
  static std::unique_ptr<Mixer> Open(int rate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer();

  std::shared_ptr<Mix_Chunk> Load(const Path& path);
  bool Play(int channel, Mix_Chunk* samples, bool loop);
  bool PlayStream(const Path& path);
  void Stop(int channel);
  void SetPaused(int channel, bool paused);
  void SetVolume(int channel, float volume);
  // Also true while the channel is paused.
  bool IsBusy(int channel) const;

 private:
  struct Stream;

  Mixer();

  std::unique_ptr<Stream> stream_;
};

}  // namespace platform
