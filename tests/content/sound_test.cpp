/*
 * Decodes baked WAV and Ogg files into one form, interleaved 16-bit samples, and holds them to
 * limits that a listener would notice: length, loudness, clipping, silence at the start and the
 * seam of a loop. ReadWav and ReadOgg fill a Sound, whose methods do the measuring for the tests.
 * A file that cannot be decoded becomes an empty Sound, whose length of 0 fails the tests that ask
 * for a least length.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "content/baked_file.h"
#include "core/letter_code.h"

namespace quillomar {
namespace {

constexpr int kSongs = 26;
constexpr double kFullScale = 32768;

struct Sound {
  // One rather than zero, so that an empty Sound has a length of 0 and not 0 / 0.
  int channels = 1;
  int rate = 1;
  std::vector<int16_t> samples;  // Interleaved.

  // Counts samples of all channels: 88,200 of them in stereo at a rate of 44,100 make one second.
  double SecondsAt(size_t sample) const { return static_cast<double>(sample) / channels / rate; }
  double Length() const { return SecondsAt(samples.size()); }

  double Peak() const {
    int peak = 0;
    // Taken as int, because the lowest sample, -32768, has no positive twin in 16 bits.
    for (int sample : samples) peak = std::max(peak, std::abs(sample));
    return peak / kFullScale;
  }

  // Relative to full scale, so 0 is the loudest and half the amplitude is about 6 less. No samples
  // give NaN, so check the length first.
  double RmsDecibels() const {
    double energy = 0;
    for (double sample : samples) energy += sample * sample;
    return 20 * std::log10(std::sqrt(energy / std::ssize(samples)) / kFullScale);
  }

  // When nothing exceeds a hundredth of full scale, this is the whole length, so a silent file
  // counts as late.
  double LeadIn() const {
    const auto audible = [](int sample) { return std::abs(sample) > 0.01 * kFullScale; };
    return SecondsAt(std::ranges::find_if(samples, audible) - samples.begin());
  }
};

Sound ReadWav(const std::filesystem::path& path) {
  constexpr size_t kHeaderSize = 44;
  const std::string bytes = ReadBaked(path);
  if (bytes.size() <= kHeaderSize || !bytes.starts_with("RIFF")) return {};
  const auto field = [&bytes](size_t at) {
    uint16_t value = 0;
    std::memcpy(&value, &bytes[at], sizeof value);
    return value;
  };
  EXPECT_EQ(field(20), 1) << "not PCM";
  EXPECT_EQ(field(34), 16) << "not 16 bits";
  Sound sound{.channels = field(22), .rate = field(24)};
  // Samples are taken to begin right after a header of 44 bytes. The bound skips an odd last byte,
  // and the stored value turns signed: 65535 becomes -1.
  for (size_t at = kHeaderSize; at + 1 < bytes.size(); at += 2) sound.samples.push_back(field(at));
  return sound;
}

Sound ReadOgg(const std::filesystem::path& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return {};
  Sound sound{.channels = ov_info(&file, 0)->channels,
              .rate = static_cast<int>(ov_info(&file, 0)->rate)};
  int16_t block[4096];
  long bytes = 0;
  // ov_read counts in bytes and may fill only part of the block. Zero is the end and a negative
  // number an error; both end the loop, so a broken stream comes out short.
  while ((bytes = ov_read(&file, reinterpret_cast<char*>(block), sizeof block, /*bigendianp=*/0,
                          sizeof(int16_t), /*sgned=*/1, nullptr)) > 0) {
    sound.samples.insert(sound.samples.end(), block, block + bytes / sizeof(int16_t));
  }
  ov_clear(&file);
  return sound;
}

void ExpectPromptAndUnclipped(const Sound& sound) {
  EXPECT_GT(sound.Length(), 0.1);
  EXPECT_LT(sound.LeadIn(), 0.05);
  EXPECT_GT(sound.Peak(), 0.1);
  EXPECT_LT(sound.Peak(), 0.9);
}

TEST(BakedSound, EveryEffectAndVoiceIsPromptUnclippedAndItsOwn) {
  std::set<std::vector<int16_t>> different;
  for (const std::filesystem::path& folder : {kResources, kPacks}) {
    for (const std::filesystem::path& path : std::filesystem::directory_iterator(folder)) {
      if (path.extension() != ".wav") continue;
      SCOPED_TRACE(path);
      const Sound sound = ReadWav(path);
      ExpectPromptAndUnclipped(sound);
      // The longest is a voice under a banner, which stands for three seconds.
      EXPECT_LT(sound.Length(), 3);
      // Equal sounds fall together in the set, so a copy under another name lowers the count as a
      // missing file does.
      different.insert(sound.samples);
    }
  }
  EXPECT_EQ(different.size(), 23u + 9 + 6 * 8);
}

TEST(BakedSound, EveryCountFitsWithinItsSecond) {
  for (Language language : kLanguages) {
    for (const std::string count : {"one", "two", "three", "four", "five", "go"}) {
      const std::filesystem::path path =
          language == Language::kEnglish
              ? kResources / ("Snd_English_" + count + ".wav")
              : kPacks / (LanguageKey(language) + "_Snd_" + count + ".wav");
      EXPECT_LT(ReadWav(path).Length(), 0.95) << path;
    }
  }
}

TEST(BakedSound, TheWallsLoopWithoutAClickOrAGap) {
  const Sound walls = ReadWav(kResources / "Snd_walls.wav");
  const std::vector<int16_t>& samples = walls.samples;
  ASSERT_GT(walls.Length(), 1);
  // How sharply the wave bends at a sample, going round the loop.
  const auto bend = [&](size_t at) {
    const size_t size = samples.size();
    return std::abs(samples[(at + size - walls.channels) % size] - 2 * samples[at] +
                    samples[(at + walls.channels) % size]);
  };
  int inside = 0;
  int at_seam = 0;
  for (size_t at = 0; at < samples.size(); ++at) {
    // The first and the last sample of each channel, whose neighbours lie across the seam.
    const bool is_end = std::min(at, samples.size() - 1 - at) < size_t(walls.channels);
    int& sharpest = is_end ? at_seam : inside;
    sharpest = std::max(sharpest, bend(at));
  }
  EXPECT_LE(at_seam, inside);

  Sound end = walls;
  // The last few samples alone, to be about as loud as the whole: a fade or a gap before the seam
  // would be far quieter.
  end.samples.assign(samples.end() - walls.rate / 100, samples.end());
  EXPECT_NEAR(end.RmsDecibels(), walls.RmsDecibels(), 6);
}

TEST(BakedSongs, AreLevelAndUnclipped) {
  std::vector<double> levels;
  for (int number = 1; number <= kSongs; ++number) {
    const Sound song = ReadOgg(kResources / ("music" + std::to_string(number) + ".ogg"));
    // Must stop the test here, since an empty song would put NaN among the levels.
    ASSERT_GT(song.Length(), 45) << number;
    EXPECT_LT(song.Peak(), 0.98) << number;
    levels.push_back(song.RmsDecibels());
  }
  EXPECT_LT(std::ranges::max(levels) - std::ranges::min(levels), 4);
}

TEST(BakedSongs, HaveTitlesThatTheMarqueeCanDraw) {
  const std::vector<std::string> titles = ReadBakedLines(kResources / "Songs.txt");
  EXPECT_EQ(std::ssize(titles), kSongs);
  EXPECT_THAT(titles, testing::Each(testing::MatchesRegex("[A-Z0-9 ]+ - [-A-Z0-9 %'.:]+")));
}

}  // namespace
}  // namespace quillomar
