#include "platform/audio/sound.h"

#include <SDL.h>

#include <string_view>

namespace platform {
namespace {

// Far longer than any sound effect or voice: nearly a minute of CD sound.
constexpr size_t kLargestWav = 8 << 20;
// A song lasts a few minutes.
constexpr size_t kLargestOgg = 32 << 20;

uint64_t LittleEndian(std::string_view bytes) {
  uint64_t value = 0;
  for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return value;
}

// SDL would set aside as much memory as a chunk claims to need, however short the file.
bool ChunksFit(std::string_view wav) {
  constexpr size_t kFileHeader = 12;
  constexpr size_t kChunkHeader = 8;
  for (size_t at = kFileHeader; at + kChunkHeader <= wav.size();) {
    const uint64_t size = LittleEndian(wav.substr(at + 4, 4));
    if (size > wav.size() - at - kChunkHeader) return false;
    at += kChunkHeader + size + size % 2;
  }
  return true;
}

}  // namespace

std::optional<double> WavLengthMs(const Path& path) {
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  const std::string file = ReadFile(path, kLargestWav).value_or("");
  if (!ChunksFit(file)) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (SDL_LoadWAV_RW(stream, 1, &format, &samples, &bytes) == nullptr) return std::nullopt;
  SDL_FreeWAV(samples);
  const int bytes_per_frame = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
  return 1000.0 * bytes / bytes_per_frame / format.freq;
}

// The Vorbis header gives the sampling rate, and the last page the number of samples before it.
std::optional<double> OggLengthMs(const Path& path) {
  constexpr size_t kRateOffset = 12;
  constexpr size_t kGranuleOffset = 6;
  const std::string file = ReadFile(path, kLargestOgg).value_or("");
  const std::string_view bytes = file;
  const size_t header = bytes.find("\1vorbis");
  const size_t last_page = bytes.rfind("OggS");
  if (header == std::string_view::npos || last_page == std::string_view::npos ||
      header + kRateOffset + 4 > bytes.size() || last_page + kGranuleOffset + 8 > bytes.size()) {
    return std::nullopt;
  }
  const uint64_t rate = LittleEndian(bytes.substr(header + kRateOffset, 4));
  const uint64_t samples = LittleEndian(bytes.substr(last_page + kGranuleOffset, 8));
  if (rate == 0 || samples == 0) return std::nullopt;
  return 1000.0 * samples / rate;
}

}  // namespace platform
