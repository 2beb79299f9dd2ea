#pragma once

#include <cstdint>
#include <span>

#include "bake_sound/clip.h"

// The small synthesiser that the effects are played on. Times are in seconds and pitches in hertz.

namespace quillomar {

// A rise over `attack`, a `hold` at the top, then a fall that has lost 60 dB after `decay`.
struct Envelope {
  double attack = 0;
  double decay = 0;
  double hold = 0;

  double At(double time) const;
  size_t Length() const { return Samples(attack + hold + decay); }
};

// A pitch that slides evenly from one value to another in `time`, and stays there.
struct Glide {
  double from = 0;
  double to = from;
  double time = 1;

  double At(double now) const;
};

// One way in which a body vibrates. Pitch and decay are relative to those of the note.
struct Partial {
  double pitch = 1;
  double gain = 1;
  double decay = 1;
};
using Timbre = std::span<const Partial>;

// The pitch of a MIDI note number: 60 is middle C.
double Pitch(int note);

// A note of the given timbre. Partials too high for the sample rate are left out.
Signal Tone(Timbre timbre, Glide pitch, Envelope envelope);

enum class Pass { kLow, kBand };

struct Filter {
  Pass pass = Pass::kBand;
  Glide pitch;
  double resonance = 0.7;
};

// Filtered white noise. The same seed always gives the same noise.
Signal Noise(Filter filter, Envelope envelope, uint32_t seed);

// Rounds off the peaks, which adds the overtones that let a small speaker suggest a deep sound.
Signal Overdrive(Signal signal, double drive);

// Where a signal goes in a mix. `pan` is -1 at the left and 1 at the right.
struct Placement {
  double at = 0;
  double gain = 1;
  double pan = 0;
};

// Lays signals over each other in stereo.
class Mix {
 public:
  void Add(const Signal& signal, Placement placement = {});

  const Clip& Dry() const { return clip_; }
  // The mix with a share `wet` of reverberation that dies away in `decay`.
  Clip InRoom(double wet, double decay) const;

 private:
  Clip clip_ = Clip(2);
};

}  // namespace quillomar
