/*
 * Builds sounds sample by sample: tones are sums of fading sines, noise is seeded random numbers
 * run through a filter, and both follow an envelope and a sliding pitch. A mix lays such signals
 * into two channels at their own times, and can return a copy of itself with reverberation added
 * while the dry mix stays as it was. Both generators take their length from the envelope, so a
 * sound ends where it has fallen by 60 dB. Sums are not clamped to a range.
 */
#include "bake_sound/synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace quillomar {
namespace {

using std::numbers::pi;

// Just under half the sample rate, above which a sine would fold back as a lower, false pitch.
constexpr double kHighestPitch = 0.45 * kSampleRate;

// What is left after `time` of something that loses 60 dB in `decay`.
double Remainder(double time, double decay) { return std::pow(0.001, time / decay); }

// Echoes that come round every `delay`, duller each time, as between two walls.
void AddEchoes(const Signal& dry, double delay, double decay, Signal& wet) {
  constexpr float kBrightness = 0.7f;
  // The gain of one trip, chosen so that all trips within `decay` multiply to 0.001. With a delay
  // of 0.02 and a decay of 2 it is about 0.933, and 100 trips leave 0.001.
  const auto feedback = static_cast<float>(Remainder(delay, decay));
  Signal line(Samples(delay));
  float dulled = 0;
  for (size_t i = 0; i < dry.size(); ++i) {
    // The slot still holds what was written one delay ago, so it must be read before the last line
    // of the loop overwrites it.
    float& slot = line[i % line.size()];
    wet[i] += slot;
    dulled += kBrightness * (slot - dulled);
    slot = dry[i] + feedback * dulled;
  }
}

// An all-pass filter: it smears single echoes into a wash and leaves their colour alone.
void Diffuse(double delay, Signal& signal) {
  constexpr float kFeedback = 0.6f;
  Signal line(Samples(delay));
  for (size_t i = 0; i < signal.size(); ++i) {
    float& slot = line[i % line.size()];
    const float fed = signal[i] + kFeedback * slot;
    // The same factor feeds back with a plus and forward with a minus. That balance keeps every
    // frequency at its level, so the two must change together.
    signal[i] = slot - kFeedback * fed;
    slot = fed;
  }
}

// `size` stretches the room. Two slightly different sizes make the two ears' reverberation.
Signal Reverberation(const Signal& dry, double decay, double size) {
  // No two delays share a rhythm, or the room would ring at one pitch.
  constexpr double kWalls[] = {0.0197, 0.0233, 0.0271, 0.0311, 0.0359, 0.0413};
  constexpr double kDiffusers[] = {0.0083, 0.0047, 0.0019};
  Signal wet(dry.size());
  // The walls work side by side on the dry signal and add up in `wet`, while the diffusers work
  // one after another on that sum.
  for (double delay : kWalls) AddEchoes(dry, delay * size, decay, wet);
  for (double delay : kDiffusers) Diffuse(delay * size, wet);
  for (float& sample : wet) sample /= std::size(kWalls);
  return wet;
}

}  // namespace

double Envelope::At(double time) const {
  // Half a cosine wave: 0 at the start, 0.5 halfway and 1 at the end. With no attack this line is
  // skipped, so nothing divides by zero.
  if (time < attack) return 0.5 - 0.5 * std::cos(pi * time / attack);
  return Remainder(std::max(0.0, time - attack - hold), decay);
}

// Equal times give equal ratios, as the ear hears pitch: from 200 to 800 it passes 400 halfway.
// Neither end may be zero.
double Glide::At(double now) const { return from * std::pow(to / from, std::min(now / time, 1.0)); }

double Pitch(int note) { return 440 * std::exp2((note - 69) / 12.0); }

Signal Tone(Timbre timbre, Glide pitch, Envelope envelope) {
  Signal signal(envelope.Length());
  for (const Partial& partial : timbre) {
    // Tested at the higher end of the glide, so that no partial crosses the limit on its way.
    if (partial.pitch * std::max(pitch.from, pitch.to) > kHighestPitch) continue;
    const Envelope own{envelope.attack, envelope.decay * partial.decay, envelope.hold};
    double phase = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
      signal[i] += static_cast<float>(partial.gain * own.At(Seconds(i)) * std::sin(phase));
      // The phase is summed step by step, because a sine of pitch times time would jump in phase
      // as the pitch slides.
      phase += 2 * pi * partial.pitch * pitch.At(Seconds(i)) / kSampleRate;
    }
  }
  return signal;
}

// The filter is a state-variable one, which stays stable while its pitch slides.
Signal Noise(Filter filter, Envelope envelope, uint32_t seed) {
  std::mt19937 random(seed);
  Signal signal(envelope.Length());
  double band_state = 0;
  double low_state = 0;
  for (size_t i = 0; i < signal.size(); ++i) {
    const double white = 2.0 * static_cast<double>(random()) / std::mt19937::max() - 1;
    // The tangent makes the filter act at the pitch asked for. That pitch must stay below half the
    // sample rate, where the tangent has no bound.
    const double slope = std::tan(pi * filter.pitch.At(Seconds(i)) / kSampleRate);
    const double band =
        (band_state + slope * (white - low_state)) / (1 + slope * (slope + 1 / filter.resonance));
    const double low = low_state + slope * band;
    // Each state becomes twice the new output less the old state, so `low` has to be worked out
    // before either is replaced.
    band_state = 2 * band - band_state;
    low_state = 2 * low - low_state;
    const double passed = filter.pass == Pass::kLow ? low : band;
    signal[i] = static_cast<float>(passed * envelope.At(Seconds(i)));
  }
  return signal;
}

Signal Overdrive(Signal signal, double drive) {
  for (float& sample : signal) sample = static_cast<float>(std::tanh(sample * drive));
  return signal;
}

void Mix::Add(const Signal& signal, Placement placement) {
  // The pan becomes an angle from 0 to a quarter turn. In the middle both gains are 0.707, so the
  // power stays the same wherever the signal is placed.
  const double angle = (placement.pan + 1) * pi / 4;
  const double gains[] = {placement.gain * std::cos(angle), placement.gain * std::sin(angle)};
  const size_t start = Samples(placement.at);
  for (size_t side = 0; side < clip_.size(); ++side) {
    Signal& channel = clip_[side];
    // Only ever grows the channel, so a short signal does not cut off a longer one that was added
    // earlier.
    channel.resize(std::max(channel.size(), start + signal.size()));
    for (size_t i = 0; i < signal.size(); ++i) {
      channel[start + i] += static_cast<float>(gains[side] * signal[i]);
    }
  }
}

Clip Mix::InRoom(double wet, double decay) const {
  constexpr double kSizes[] = {1, 1.07};
  Clip clip = clip_;
  for (size_t side = 0; side < clip.size(); ++side) {
    Signal& channel = clip[side];
    // Makes room for the tail first, since the reverberation is only as long as the signal it is
    // given.
    channel.resize(channel.size() + Samples(decay));
    const Signal room = Reverberation(channel, decay, kSizes[side]);
    for (size_t i = 0; i < channel.size(); ++i) channel[i] += static_cast<float>(wet * room[i]);
  }
  return clip;
}

}  // namespace quillomar
