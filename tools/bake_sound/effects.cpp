#include "bake_sound/effects.h"

#include <cmath>
#include <numbers>
#include <random>

#include "bake_sound/mastering.h"
#include "bake_sound/synthesis.h"

namespace quillomar {
namespace {

enum Note {
  kC3 = 48,
  kC4 = 60,
  kE4 = 64,
  kG4 = 67,
  kA4 = 69,
  kC5 = 72,
  kD5 = 74,
  kE5 = 76,
  kG5 = 79,
  kA5 = 81,
  kC6 = 84,
  kD6 = 86,
  kE6 = 88,
  kG6 = 91,
  kC7 = 96,
  kE7 = 100,
  kG7 = 103,
};

constexpr Partial kSine[] = {{}};
constexpr Partial kMarimba[] = {{}, {2, 0.12, 0.6}, {3.98, 0.38, 0.28}, {9.2, 0.09, 0.09}};
constexpr Partial kWoodBlock[] = {{}, {1.58, 0.5, 0.7}, {2.61, 0.3, 0.45}, {4.13, 0.12, 0.3}};
// The twin a few cents above the fundamental makes a chime shimmer.
constexpr Partial kChime[] = {
    {}, {1.003, 0.3, 0.9}, {2, 0.25, 0.55}, {2.76, 0.14, 0.3}, {5.4, 0.06, 0.14}};
constexpr Partial kHarp[] = {
    {}, {2, 0.5, 0.7}, {3, 0.26, 0.5}, {4.01, 0.14, 0.35}, {5.02, 0.07, 0.25}, {6.03, 0.04, 0.2}};
constexpr Partial kMetal[] = {{}, {1.007, 0.5, 0.8}, {1.72, 0.4, 0.6}, {2.33, 0.3, 0.4}};
constexpr Partial kBrass[] = {{1, 0.8},       {1.004, 0.3},   {2, 0.7, 0.9},   {3, 0.5, 0.8},
                              {4, 0.32, 0.7}, {5, 0.2, 0.55}, {6, 0.12, 0.45}, {7, 0.06, 0.35}};
constexpr Partial kReed[] = {{},         {2, 0.45},      {3, 0.7},       {4, 0.25, 0.9},
                             {5, 0.42},  {6, 0.14, 0.8}, {7, 0.26, 0.8}, {9, 0.15, 0.7},
                             {11, 0.08}, {13, 0.04, 0.5}};

// The short knock of whatever strikes a note.
Signal Knock(double pitch, double decay = 0.02) {
  return Noise({.pitch = {pitch}, .resonance = 1.5}, {0.0005, decay}, static_cast<uint32_t>(pitch));
}

// Notes that follow each other every `step` and wander from left to right.
struct Run {
  Timbre timbre;
  std::vector<Note> notes;
  Envelope envelope;
  double at = 0;
  double step = 0;
  double gain = 1;
};

void Play(const Run& run, Mix& mix) {
  constexpr double kWidth = 0.7;
  const auto count = static_cast<double>(run.notes.size());
  double index = 0;
  for (Note note : run.notes) {
    mix.Add(Tone(run.timbre, {Pitch(note)}, run.envelope),
            {run.at + index * run.step, run.gain, kWidth * ((index + 0.5) / count - 0.5)});
    ++index;
  }
}

// A letter joins the word: one bar of a marimba.
Clip Hit(Note note) {
  Mix mix;
  mix.Add(Tone(kMarimba, {Pitch(note)}, {0.002, 0.5}));
  mix.Add(Knock(3 * Pitch(note)), {.gain = 0.45});
  return mix.InRoom(0.25, 0.45);
}

// The letters make a word: two glassy notes, a fourth apart.
Clip Correct() {
  Mix mix;
  Play({kChime, {kG5, kC6}, {0.002, 0.8}, 0, 0.075}, mix);
  Play({kSine, {kE6, kG6}, {0.02, 0.6}, 0.085, 0.02, 0.16}, mix);
  return mix.InRoom(0.4, 0.8);
}

// A word is scored: a harp runs up the chord and ends in a sparkle.
Clip Tick() {
  Mix mix;
  Play({kMarimba, {kC4}, {0.003, 0.4}, 0, 0, 0.7}, mix);
  Play({kHarp, {kC5, kE5, kG5, kC6}, {0.003, 0.8}, 0, 0.05}, mix);
  Play({kChime, {kE6, kG6, kC7}, {0.002, 0.7}, 0.2, 0.04, 0.33}, mix);
  return mix.InRoom(0.4, 0.9);
}

// A short fanfare under falling glitter.
Clip Achievement() {
  constexpr double kChord = 0.33;
  Mix mix;
  Play({kBrass, {kG4, kC5, kE5}, {0.015, 0.2, 0.05}, 0, kChord / 3}, mix);
  Play({kBrass, {kC4, kG4, kE5, kG5}, {0.03, 1.3, 0.2}, kChord, 0.004, 0.6}, mix);
  Play({kChime, {kC6, kG6, kE7, kC7, kG7, kE7}, {0.002, 0.8}, kChord, 0.075, 0.22}, mix);
  mix.Add(Noise({.pitch = {6500}}, {0.01, 1.2}, 1), {kChord, 0.16});
  return mix.InRoom(0.5, 1.2);
}

// No word begins like this: two reeds, a little out of tune, that sag. It is heard often, so it is
// low and soon over.
Clip Zap() {
  Mix mix;
  for (double pitch : {185.0, 196.0}) {
    mix.Add(Tone(kReed, {pitch, 0.7 * pitch, 0.25}, {0.006, 0.2, 0.11}));
  }
  mix.Add(Noise({.pitch = {2400, 500, 0.08}, .resonance = 4}, {0.002, 0.12}, 2), {.gain = 0.7});
  return mix.InRoom(0.15, 0.3);
}

// Two muted bars, downwards.
Clip Cross() {
  Mix mix;
  Play({kMarimba, {kE4, kC4}, {0.003, 0.22}, 0, 0.08}, mix);
  mix.Add(Knock(700), {.gain = 0.8});
  return mix.InRoom(0.2, 0.3);
}

// Serves both the buttons and the falling clock: a tick and a quick, softer tock.
Clip Clock() {
  Mix mix;
  mix.Add(Tone(kWoodBlock, {Pitch(kE6)}, {0.0005, 0.08}));
  mix.Add(Knock(3800, 0.012), {.gain = 0.6});
  mix.Add(Tone(kWoodBlock, {Pitch(kG5)}, {0.0005, 0.11}), {0.055, 0.65});
  return mix.InRoom(0.2, 0.25);
}

// The game starts: a thump, a swoop upwards and an open chord.
Clip TargetHit() {
  Mix mix;
  mix.Add(Overdrive(Tone(kSine, {220, Pitch(kC3) / 2, 0.09}, {0.002, 0.35}), 2));
  mix.Add(Knock(2000, 0.04), {.gain = 0.8});
  mix.Add(Tone(kHarp, {Pitch(kC4), Pitch(kC5), 0.08}, {0.01, 0.4}), {.gain = 0.5});
  Play({kChime, {kC5, kG5, kD6, kG6}, {0.002, 1.0}, 0.07, 0.014, 0.42}, mix);
  return mix.InRoom(0.4, 0.9);
}

// A coin that bounces, sooner and softer each time.
Clip Coin() {
  Mix mix;
  Placement bounce;
  for (double gap : {0.09, 0.06, 0.04, 0.03}) {
    mix.Add(Tone(kMetal, {Pitch(kE7)}, {0.0005, 0.55}), bounce);
    mix.Add(Knock(6000, 0.01), bounce);
    bounce = {bounce.at + gap, bounce.gain * 0.6, bounce.pan + 0.1};
  }
  return mix.InRoom(0.25, 0.5);
}

// A shutter opens, its spring whirs, and it closes.
Clip Camera() {
  constexpr double kExposure = 0.11;
  Mix mix;
  mix.Add(Knock(4200, 0.03));
  mix.Add(Tone(kWoodBlock, {620}, {0.0005, 0.04}), {.gain = 0.35});
  for (double at = 0.02; at < kExposure; at += 0.011) mix.Add(Knock(5200, 0.012), {at, 0.2});
  mix.Add(Knock(2600, 0.07), {kExposure, 1.1});
  mix.Add(Tone(kWoodBlock, {340}, {0.0005, 0.07}), {kExposure, 0.5});
  return mix.InRoom(0.15, 0.25);
}

// Air that passes from left to right in about the time that a screen takes to change.
Clip Whoosh() {
  Mix mix;
  mix.Add(Noise({Pass::kBand, {350, 1900, 0.18}, 2.2}, {0.11, 0.35}, 3), {0, 1, -0.6});
  mix.Add(Noise({Pass::kBand, {2100, 420, 0.35}, 2.2}, {0.11, 0.5}, 4), {0.08, 0.8, 0.6});
  mix.Add(Noise({Pass::kLow, {260}}, {0.1, 0.45}, 5), {.gain = 1.2});
  return mix.InRoom(0.25, 0.4);
}

struct Blast {
  double thump = 0;       // The pitch at which the shock begins.
  double brightness = 0;  // The pitch at which the roar begins.
  double decay = 0;
  uint32_t debris = 0;  // How many pieces come down afterwards.
};

Clip Explosion(const Blast& blast) {
  Mix mix;
  mix.Add(Overdrive(Tone(kSine, {blast.thump, 42, 0.2}, {0.002, 0.6 * blast.decay}), 2.5),
          {.gain = 0.7});
  mix.Add(Knock(blast.brightness / 2, 0.08));

  std::mt19937 random(blast.debris);
  const auto chance = [&random] { return static_cast<double>(random()) / std::mt19937::max(); };
  const Filter roar{Pass::kLow, {blast.brightness, 220, 0.45 * blast.decay}, 0.9};
  for (double pan : {-0.6, 0.6}) {
    mix.Add(Overdrive(Noise(roar, {0.004, blast.decay}, random()), 4), {0, 0.6, pan});
    mix.Add(Noise({Pass::kLow, {140}}, {0.08, 1.2 * blast.decay}, random()), {0, 2.5, pan});
  }
  for (uint32_t piece = 0; piece < blast.debris; ++piece) {
    const double lateness = chance();
    mix.Add(Knock(900 + 2600 * chance(), 0.035),
            {0.1 + 0.45 * blast.decay * lateness, 0.3 - 0.26 * lateness, 2 * chance() - 1});
  }
  return mix.InRoom(0.35, 0.9);
}

// The hum of a force field. Every harmonic beats against a twin, and all of them go through a whole
// number of cycles, so the loop has no seam.
Clip Walls() {
  constexpr double kLength = 2;
  constexpr double kFundamental = 98;
  constexpr double kHarmonics[] = {0.8,  1,    0.6,  0.5,  0.14, 0.26,
                                   0.05, 0.14, 0.06, 0.04, 0.02, 0.05};
  Mix mix;
  int number = 0;
  for (double gain : kHarmonics) {
    ++number;
    const auto add = [&](double pitch, Placement placement) {
      Signal wave(Samples(kLength));
      for (size_t i = 0; i < wave.size(); ++i) {
        wave[i] = static_cast<float>(std::sin(2 * std::numbers::pi * pitch * Seconds(i)));
      }
      mix.Add(wave, placement);
    };
    // Alternate signs keep the harmonics from piling up into one spike a cycle.
    const double side = number % 2 == 0 ? 1 : -1;
    add(number * kFundamental, {.gain = side * gain});
    add(number * kFundamental + (number + 2) / kLength, {0, -0.45 * side * gain, 0.7 * side});
  }
  return mix.Dry();
}

}  // namespace

std::vector<Effect> MakeEffects() {
  std::vector<Effect> effects;
  const auto add = [&effects](const std::string& name, double loudness, Clip clip) {
    MasterEffect(clip, loudness);
    effects.push_back({"Snd_" + name + ".wav", std::move(clip)});
  };
  add("achievement", -15, Achievement());
  add("camera", -22, Camera());
  add("clock", -20, Clock());
  add("coin", -20, Coin());
  add("correct", -15, Correct());
  add("cross", -17, Cross());
  add("explosion1", -11, Explosion({150, 5200, 1.3, 9}));
  add("explosion2", -11, Explosion({105, 2600, 1.9, 5}));
  add("explosion3", -11, Explosion({190, 7500, 1.55, 24}));
  add("targethit", -14, TargetHit());
  add("tick", -14, Tick());
  add("whoosh", -20, Whoosh());
  add("zap", -18, Zap());

  // A pentatonic scale, so that no letter clashes with the one before.
  int letters = 0;
  for (Note note : {kG4, kA4, kC5, kD5, kE5, kG5, kA5, kC6, kD6}) {
    add("hit0" + std::to_string(++letters), -16, Hit(note));
  }

  effects.push_back({"Snd_walls.wav", Walls()});
  MasterLoop(effects.back().clip, -22);
  return effects;
}

}  // namespace quillomar
