/*
 * Turns headerless float samples into one Signal per channel, and such clips into 16-bit WAV
 * files. Reading takes interleaved frames apart; writing weaves them together again behind a
 * header, building the whole file in memory first.
 */
#include "bake_sound/clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace quillomar {
namespace {

void AppendLittleEndian(std::string& bytes, uint32_t value, int size) {
  // Lowest byte first on any machine. Negative samples arrive wrapped, and their low two bytes are
  // the right 16-bit pattern: -1 gives FF FF.
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

std::string WavHeader(uint32_t channels, uint32_t frames) {
  // "WAVE" takes 4 bytes, the format chunk 8 + 16 and the data chunk's heading 8.
  constexpr uint32_t kBytesAfterFileSize = 36;
  constexpr uint32_t kFormatSize = 16;
  constexpr uint32_t kPcm = 1;
  constexpr uint32_t kBits = 16;
  const uint32_t frame_size = channels * kBits / 8;

  std::string bytes = "RIFF";
  AppendLittleEndian(bytes, kBytesAfterFileSize + frames * frame_size, 4);
  bytes += "WAVEfmt ";
  AppendLittleEndian(bytes, kFormatSize, 4);
  AppendLittleEndian(bytes, kPcm, 2);
  AppendLittleEndian(bytes, channels, 2);
  AppendLittleEndian(bytes, kSampleRate, 4);
  AppendLittleEndian(bytes, kSampleRate * frame_size, 4);
  AppendLittleEndian(bytes, frame_size, 2);
  AppendLittleEndian(bytes, kBits, 2);
  bytes += "data";
  AppendLittleEndian(bytes, frames * frame_size, 4);
  return bytes;
}

}  // namespace

Clip ReadRaw(const std::filesystem::path& path, size_t channels) {
  std::vector<float> samples(std::filesystem::file_size(path) / sizeof(float));
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(samples.data()), std::ssize(samples) * sizeof(float));
  if (!file || samples.size() < channels) throw std::runtime_error("no sound in " + path.string());

  // Samples that do not fill a last frame are dropped: 7 in stereo make 3 frames.
  Clip clip(channels, Signal(samples.size() / channels));
  for (size_t channel = 0; channel < channels; ++channel) {
    Signal& signal = clip[channel];
    for (size_t i = 0; i < signal.size(); ++i) signal[i] = samples[i * channels + channel];
  }
  return clip;
}

void WriteWav(const std::filesystem::path& path, const Clip& clip) {
  const size_t frames = clip.front().size();
  std::string bytes = WavHeader(clip.size(), frames);
  for (size_t i = 0; i < frames; ++i) {
    for (const Signal& signal : clip) {
      // Clamping keeps loud samples from wrapping round to the opposite sign.
      AppendLittleEndian(bytes, std::lrint(std::clamp(signal[i], -1.0f, 1.0f) * INT16_MAX), 2);
    }
  }
  std::ofstream file(path, std::ios::binary);
  // Flushing brings out late failures, such as a full disk, while they can still be reported.
  if (!(file << bytes).flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace quillomar
