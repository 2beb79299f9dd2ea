#include "platform/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdarg>

// alsa-lib 1.2.8 declares its per-thread error handler after the header's C linkage has closed.
extern "C" {
#include <alsa/error.h>
}

#include "platform/log.h"

namespace platform {
namespace {

// About 20 ms of sound: short enough for a click to feel instant.
int BufferFrames(int rate) { return rate > 30000 ? 1024 : 512; }

int SdlChannel(int channel) { return channel - kStreamChannel - 1; }

// ALSA's library writes lines of its own to standard error when it finds no device, where the game
// says so in one. It is kept quiet on this thread while the device is opened, and only then: SDL's
// hotplug thread goes on calling ALSA meanwhile, and keeps ALSA's own handler.
class QuietAlsa {
 public:
  QuietAlsa() : previous_(snd_lib_error_set_local(Ignore)) {}
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;
  ~QuietAlsa() { snd_lib_error_set_local(previous_); }

 private:
  static void Ignore(const char*, int, const char*, int, const char*, va_list) {}

  snd_local_error_handler_t previous_;
};

}  // namespace

struct Mixer::Stream {
  std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music;
};

std::unique_ptr<Mixer> Mixer::Open(int rate) {
  const QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (Mix_OpenAudio(rate, MIX_DEFAULT_FORMAT, 2, BufferFrames(rate)) == 0) {
      return std::unique_ptr<Mixer>(new Mixer());
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Warn("there is no sound device, so the game is silent");
  return nullptr;
}

Mixer::Mixer() { Mix_AllocateChannels(kChannels - 1); }

Mixer::~Mixer() {
  stream_.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Mix_Chunk> Mixer::Load(const Path& path) {
  return {Mix_LoadWAV(path.c_str()), Mix_FreeChunk};
}

bool Mixer::Play(int channel, Mix_Chunk* samples, bool loop) {
  return samples != nullptr && Mix_PlayChannel(SdlChannel(channel), samples, loop ? -1 : 0) >= 0;
}

bool Mixer::PlayStream(const Path& path) {
  stream_ = std::make_unique<Stream>(Stream{{Mix_LoadMUS(path.c_str()), Mix_FreeMusic}});
  return stream_->music && Mix_PlayMusic(stream_->music.get(), 1) == 0;
}

void Mixer::Stop(int channel) {
  if (channel == kStreamChannel) {
    Mix_HaltMusic();
    stream_.reset();
  } else {
    Mix_HaltChannel(SdlChannel(channel));
  }
}

void Mixer::SetPaused(int channel, bool paused) {
  if (channel == kStreamChannel) {
    (paused ? Mix_PauseMusic : Mix_ResumeMusic)();
  } else {
    (paused ? Mix_Pause : Mix_Resume)(SdlChannel(channel));
  }
}

void Mixer::SetVolume(int channel, float volume) {
  const int level = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
  if (channel == kStreamChannel) {
    Mix_VolumeMusic(level);
  } else {
    Mix_Volume(SdlChannel(channel), level);
  }
}

bool Mixer::IsBusy(int channel) const {
  return (channel == kStreamChannel ? Mix_PlayingMusic() : Mix_Playing(SdlChannel(channel))) != 0;
}

}  // namespace platform
