/*
 * Keeps a state for each channel beside the mixer's own, so that the game can ask what is playing
 * with or without a sound device. Starting a sound resets its channel, then hands the samples to
 * the mixer. If the mixer does not take them, a countdown run once a frame stands in for playback.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

constexpr double kUnplayableStreamMs = 10000;

}  // namespace

Audio::Audio(Loop& loop, Resources& resources, std::unique_ptr<Mixer> mixer)
    : resources_(resources), mixer_(std::move(mixer)), scope_(loop) {
  scope_.EachFrame(
      [this, frame_ms = 1000.0 / loop.frame_rate()] {
        for (Channel& channel : channels_) {
          // Infinity less a frame is still infinity, so a silent loop never runs out.
          if (!channel.paused)
            channel.remaining_ms = std::max(0.0, channel.remaining_ms - frame_ms);
        }
      },
      Phase::kCompletions);
}

Sound Audio::Load(const std::string& resource) { return LoadFile(resources_.Find(resource)); }

Sound Audio::LoadFile(const Path& path) {
  const std::optional<double> length = WavLengthMs(path);
  // A file with no readable length gets length 0 and no samples, so playing it is over at once.
  return {path.filename(), length.value_or(0), mixer_ && length ? mixer_->Load(path) : nullptr};
}

void Audio::Play(int channel, const Sound& sound) { Start(channel, sound, false); }

void Audio::PlayLooping(int channel, const Sound& sound) { Start(channel, sound, true); }

void Audio::Start(int channel, const Sound& sound, bool loop) {
  Stop(channel);
  Channel& state = at(channel);
  state.sound = sound;
  state.audible = mixer_ && mixer_->Play(channel, sound.samples.get(), loop);
  state.remaining_ms = loop ? std::numeric_limits<double>::infinity() : sound.length_ms;
  started.Emit(channel, sound.file);
}

void Audio::PlayStream(const std::string& resource) {
  Stop(kStreamChannel);
  Path name = resource;
  if (name.extension() == ".aac" && !resources_.Has(resource)) name.replace_extension(".ogg");
  const Path path = resources_.Find(name);
  Channel& state = at(kStreamChannel);
  state.audible = mixer_ && mixer_->PlayStream(path);
  if (!state.audible) state.remaining_ms = OggLengthMs(path).value_or(kUnplayableStreamMs);
  // Listeners get the name that was asked for, even when the ".ogg" is played.
  started.Emit(kStreamChannel, resource);
}

void Audio::Stop(int channel) {
  // The device is halted before the assignment lets go of `sound`, which may be the last owner of
  // the samples.
  if (mixer_) mixer_->Stop(channel);
  at(channel) = {.volume = at(channel).volume};
}

void Audio::SetPaused(int channel, bool paused) {
  at(channel).paused = paused;
  if (at(channel).audible) mixer_->SetPaused(channel, paused);
}

bool Audio::IsPlaying(int channel) const {
  const Channel& state = at(channel);
  // The mixer counts a paused channel as busy, so the pause has to be tested apart from it.
  return !state.paused && (state.audible ? mixer_->IsBusy(channel) : state.remaining_ms > 0);
}

void Audio::SetVolume(int channel, double volume) {
  at(channel).volume = static_cast<float>(std::clamp(volume, 0.0, 1.0));
  if (mixer_) mixer_->SetVolume(channel, at(channel).volume);
}

void Audio::SetSuspended(bool suspended) {
  for (int channel = 1; channel <= kChannels; ++channel) {
    // A channel that the game itself paused stays paused when the suspension ends.
    if (at(channel).audible) mixer_->SetPaused(channel, suspended || at(channel).paused);
  }
}

}  // namespace platform
