#include "platform/device.h"

#include <SDL.h>
#include <fmt/core.h>
#include <sys/utsname.h>

#include <cstdlib>

#include "platform/log.h"
#include "platform/loop/random.h"

namespace platform {

DeviceInfo HostDevice(int pixel_width, int pixel_height) {
  utsname system{};
  uname(&system);
  return {.model = "Desktop",
          .platform_name = system.sysname,
          .platform_version = system.release,
          .architecture = system.machine,
          .pixel_width = pixel_width,
          .pixel_height = pixel_height};
}

std::string PlatformVersion() {
  SDL_version version{};
  SDL_GetVersion(&version);
  return fmt::format("{}.{}.{}", version.major, version.minor, version.patch);
}

std::string PlatformBuild() { return SDL_GetRevision(); }

std::string LoginName() {
  const char* name = std::getenv("USER");
  return name != nullptr ? name : "";
}

std::string LoadOrMakeDeviceId(const Path& directory) {
  constexpr size_t kDigits = 32;
  constexpr size_t kLargestFile = 1 << 10;
  const Path file = directory / "DeviceID.txt";
  const FileRead read = ReadWholeFile(file, kLargestFile);
  std::string id = read.contents.substr(0, kDigits);
  if (id.size() != kDigits || id.find_first_not_of("0123456789abcdef") != std::string::npos) {
    id = fmt::format("{:016x}{:016x}", FreshSeed(), FreshSeed());
    // An identifier that cannot be read may still be good: this run goes by another.
    if (read.outcome != FileRead::Outcome::kUnreadable) {
      WriteFile(file, id + '\n');
    } else {
      Warn("{} cannot be read ({}), so it is left as it is", file.string(), read.reason);
    }
  }
  return id;
}

}  // namespace platform
