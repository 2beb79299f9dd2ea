#include "platform/storage/leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {
namespace {

// A writer touches its draft at least this often: a download that is silent for longer is given up.
constexpr auto kQuietWriter = std::chrono::minutes(1);

template <class Number>
std::optional<Number> ReadNumber(std::string_view digits) {
  Number number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || number < 0) {
    return std::nullopt;
  }
  return number;
}

std::optional<pid_t> ReadPid(std::string_view digits) {
  const std::optional<pid_t> pid = ReadNumber<pid_t>(digits);
  return pid > 0 ? pid : std::nullopt;
}

// The process that made a draft of this name, if it is one.
std::optional<pid_t> DraftMaker(std::string_view name) {
  if (name.ends_with(".new")) {
    name.remove_suffix(4);
  } else if (name.ends_with(".part")) {
    name.remove_suffix(5);
    const size_t dash = name.rfind('-');
    // Older builds numbered a download's first request 0.
    if (dash == std::string_view::npos || !ReadNumber<int64_t>(name.substr(dash + 1))) {
      return std::nullopt;
    }
    name = name.substr(0, dash);
  } else {
    return std::nullopt;
  }
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return ReadPid(name.substr(dot + 1));
}

bool IsRunning(pid_t pid, bool alone) {
  // Nothing is written before the sweep, so a draft in this process's own name is one of a killed
  // process that had the same id, as in a sandbox that numbers its processes alike at every start.
  // Beside others it may be one of another copy within this process.
  if (pid == getpid()) return !alone;
  return kill(pid, 0) == 0 || errno == EPERM;
}

// A process in another pid namespace may have the number of one that is gone here, so a draft that
// is being written is left too.
bool IsQuiet(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  const auto changed = entry.last_write_time(error);
  return !error && std::filesystem::file_time_type::clock::now() - changed > kQuietWriter;
}

}  // namespace

DirectoryClaim::DirectoryClaim(const Path& directory, const Sweep& sweep) {
  const auto lock = [this](int operation) {
    while (flock(descriptor_, operation) != 0 && errno == EINTR) {
    }
  };
  MakeDirectories(directory);
  descriptor_ = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ >= 0) alone_ = flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
  // Beside others this waits while one of them sweeps, since that sweep could take whatever this
  // copy writes.
  if (!alone_ && descriptor_ >= 0) lock(LOCK_SH);
  sweep(alone_);
  // Shared from now on, so that any copy started later knows of this one, and this one of it.
  if (alone_) lock(LOCK_SH);
}

DirectoryClaim::~DirectoryClaim() {
  if (descriptor_ >= 0) close(descriptor_);
}

void RemoveStaleDrafts(const Path& directory, bool alone) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::optional<pid_t> maker = DraftMaker(entry.path().filename().string());
    if (!maker || !entry.is_regular_file(error) || entry.is_symlink(error)) continue;
    if (!IsRunning(*maker, alone) && (alone || IsQuiet(entry))) RemoveFile(entry.path());
  }
}

}  // namespace platform
