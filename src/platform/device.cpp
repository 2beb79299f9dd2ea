/*
 * Gathers what the system, SDL and the environment say of the host, and keeps a random identifier
 * in a text file between runs.
 */
#include "platform/device.h"

#include <SDL.h>
#include <fmt/core.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/log.h"
#include "platform/loop/random.h"

namespace platform {

DeviceInfo HostDevice(int pixel_width, int pixel_height) {
  // Zeroed first, so the names are empty strings if uname fails.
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
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const Path file = directory / "DeviceID.txt";
  const FileRead read = ReadWholeFile(file, kLargestFile);
  // As an editor may have left it.
  std::string_view text = read.contents;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // In blank text the search finds nothing and returns npos; the minimum turns that into the whole
  // length, as removing more than there is would be undefined.
  text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  std::string id(text.substr(0, kDigits));
  // Exactly 32 lower-case hex digits will do; whatever follows them in the file was cut off above.
  if (id.size() != kDigits || id.find_first_not_of("0123456789abcdef") != std::string::npos) {
    // Each half is padded with zeros to 16 digits, so that the result passes the check above when
    // it is read back.
    id = fmt::format("{:016x}{:016x}", FreshSeed(), FreshSeed());
    // An identifier that cannot be read may still be good, and the player's online name hangs on
    // it: this run goes by another.
    if (read.outcome == FileRead::Outcome::kRead || read.outcome == FileRead::Outcome::kMissing) {
      WriteFile(file, id + '\n');
    } else {
      Warn("{} {} ({}), so it is left as it is", file.string(),
           read.outcome == FileRead::Outcome::kTooLarge ? "is taken for damaged" : "cannot be read",
           read.reason);
    }
  }
  return id;
}

}  // namespace platform
