#include "platform/storage/leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <optional>
#include <string_view>

namespace platform {
namespace {

// A writer touches its draft at least this often: a download that is silent for longer is given up.
constexpr auto kQuietWriter = std::chrono::minutes(1);

std::optional<pid_t> ReadPid(std::string_view digits) {
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
  return pid;
}

// The process that made a draft of this name, if it is one.
std::optional<pid_t> DraftMaker(std::string_view name) {
  if (name.ends_with(".new")) {
    name.remove_suffix(4);
  } else if (name.ends_with(".part")) {
    name.remove_suffix(5);
    const size_t dash = name.rfind('-');
    if (dash == std::string_view::npos || !ReadPid(name.substr(dash + 1))) return std::nullopt;
    name = name.substr(0, dash);
  } else {
    return std::nullopt;
  }
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return ReadPid(name.substr(dot + 1));
}

bool IsRunning(pid_t pid) { return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM; }

// A process in another pid namespace may have the number of one that is gone here, so a draft that
// is being written is left too.
bool IsQuiet(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  const auto changed = entry.last_write_time(error);
  return !error && std::filesystem::file_time_type::clock::now() - changed > kQuietWriter;
}

}  // namespace

DirectoryClaim::DirectoryClaim(const Path& directory) {
  MakeDirectories(directory);
  descriptor_ = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ < 0) return;
  alone_ = flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
  // Shared from now on, so that any copy started later knows of this one, and this one of it.
  flock(descriptor_, LOCK_SH);
}

DirectoryClaim::~DirectoryClaim() {
  if (descriptor_ >= 0) close(descriptor_);
}

void RemoveStaleDrafts(const Path& directory, bool alone) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::optional<pid_t> maker = DraftMaker(entry.path().filename().string());
    if (!maker || !entry.is_regular_file(error) || entry.is_symlink(error)) continue;
    if (alone || (!IsRunning(*maker) && IsQuiet(entry))) RemoveFile(entry.path());
  }
}

}  // namespace platform
