#pragma once

#include <filesystem>
#include <vector>

// Sound in memory, and the files that it comes from and goes to. Full scale is 1.

namespace quillomar {

inline constexpr int kSampleRate = QUILLOMAR_SAMPLE_RATE;

// One channel.
using Signal = std::vector<float>;
// One or two channels of the same length.
using Clip = std::vector<Signal>;

constexpr size_t Samples(double seconds) {
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): no time is negative, and lround is not constexpr.
  return static_cast<size_t>(seconds * kSampleRate + 0.5);
}

constexpr double Seconds(size_t samples) { return static_cast<double>(samples) / kSampleRate; }

// Reads interleaved 32-bit floats with no header. Throws if the file is missing or empty.
Clip ReadRaw(const std::filesystem::path& path, size_t channels);

// Writes 16-bit PCM. Throws if the file cannot be written.
void WriteWav(const std::filesystem::path& path, const Clip& clip);

}  // namespace quillomar
