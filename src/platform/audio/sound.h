#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/storage/files.h"

struct Mix_Chunk;

namespace platform {

// An effect held whole in memory. Copies share it. One that could not be loaded is silence.
struct Sound {
  std::string file;
  double length_ms = 0;
  // Null when there is no sound device.
  std::shared_ptr<Mix_Chunk> samples;
};

// How long a file plays, found without a sound device; nothing if it is not of that format.
std::optional<double> WavLengthMs(const Path& path);
std::optional<double> OggLengthMs(const Path& path);

}  // namespace platform
