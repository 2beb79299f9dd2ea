#include "bake_sound/mastering.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quillomar {
namespace {

constexpr double kVoiceLoudness = -12;
constexpr double kSongLevel = -20;
// Leaves room for the overshoot of the Ogg encoder and of the mixer's resampling.
constexpr double kCeiling = -3;

// What counts as silence, measured from the clip's own peak.
constexpr double kSilenceBefore = -36;
constexpr double kSilenceAfter = -54;

constexpr size_t kLoudnessWindow = Samples(0.1);
constexpr size_t kFadeIn = Samples(0.001);
constexpr size_t kFadeOut = Samples(0.02);
// How long the limiter's gain would take to go all the way down, and all the way up again.
constexpr float kLimiterAttack = Samples(0.008);
constexpr float kLimiterRelease = Samples(0.15);

float Gain(double decibels) { return static_cast<float>(std::pow(10.0, decibels / 20)); }

// The greatest magnitude of any channel, sample by sample.
Signal Magnitudes(const Clip& clip) {
  Signal magnitudes(clip.front().size());
  for (const Signal& signal : clip) {
    for (size_t i = 0; i < signal.size(); ++i) {
      magnitudes[i] = std::max(magnitudes[i], std::abs(signal[i]));
    }
  }
  return magnitudes;
}

// The RMS of the loudest stretch of `window` samples.
double LoudestRms(const Clip& clip, size_t window) {
  double energy = 0;
  double greatest = 0;
  for (size_t i = 0; i < clip.front().size(); ++i) {
    for (const Signal& signal : clip) {
      energy += signal[i] * signal[i];
      if (i >= window) energy -= signal[i - window] * signal[i - window];
    }
    greatest = std::max(greatest, energy);
  }
  return std::sqrt(greatest / static_cast<double>(window * clip.size()));
}

// Some instruments of the soundfont sit off centre, which wastes headroom and thumps at a stop.
void Centre(Clip& clip) {
  constexpr float kSettling = Samples(0.01);
  for (Signal& signal : clip) {
    float offset = 0;
    for (float& sample : signal) {
      offset += (sample - offset) / kSettling;
      sample -= offset;
    }
  }
}

void Trim(Clip& clip) {
  const Signal magnitudes = Magnitudes(clip);
  const float peak = std::ranges::max(magnitudes);
  if (!(peak > 0)) throw std::runtime_error("the sound is silent");
  const auto louder_than = [peak](double decibels) {
    return [floor = peak * Gain(decibels)](float magnitude) { return magnitude > floor; };
  };
  const auto first = std::ranges::find_if(magnitudes, louder_than(kSilenceBefore));
  const auto last =
      std::find_if(magnitudes.rbegin(), magnitudes.rend(), louder_than(kSilenceAfter)).base();

  for (Signal& signal : clip) {
    signal.resize(last - magnitudes.begin());
    signal.erase(signal.begin(), signal.begin() + (first - magnitudes.begin()));
    for (size_t i = 0; i < std::min(kFadeOut, signal.size()); ++i) {
      if (i < kFadeIn) signal[i] *= static_cast<float>(i) / kFadeIn;
      signal[signal.size() - 1 - i] *= static_cast<float>(i) / kFadeOut;
    }
  }
}

void SetLevel(Clip& clip, size_t window, double decibels) {
  const float gain = Gain(decibels) / static_cast<float>(LoudestRms(clip, window));
  for (Signal& signal : clip) {
    for (float& sample : signal) sample *= gain;
  }
}

// Turns the gain down just ahead of every peak above the ceiling, and slowly up again after it.
void Limit(Clip& clip) {
  const float ceiling = Gain(kCeiling);
  Signal gains = Magnitudes(clip);
  for (float& gain : gains) gain = ceiling / std::max(gain, ceiling);
  for (size_t i = gains.size() - 1; i > 0; --i) {
    gains[i - 1] = std::min(gains[i - 1], gains[i] + 1 / kLimiterAttack);
  }
  for (size_t i = 1; i < gains.size(); ++i) {
    gains[i] = std::min(gains[i], gains[i - 1] + 1 / kLimiterRelease);
  }
  for (Signal& signal : clip) {
    for (size_t i = 0; i < signal.size(); ++i) signal[i] *= gains[i];
  }
}

}  // namespace

void MasterEffect(Clip& clip, double loudness) {
  Trim(clip);
  SetLevel(clip, kLoudnessWindow, loudness);
  Limit(clip);
}

void MasterLoop(Clip& clip, double loudness) { SetLevel(clip, kLoudnessWindow, loudness); }

void MasterVoice(Clip& clip) { MasterEffect(clip, kVoiceLoudness); }

void MasterSong(Clip& clip) {
  Centre(clip);
  Trim(clip);
  SetLevel(clip, clip.front().size(), kSongLevel);
  Limit(clip);
}

}  // namespace quillomar
