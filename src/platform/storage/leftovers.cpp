#include "platform/storage/leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/log.h"

namespace platform {
namespace {

// A writer touches its draft at least this often: a download that is silent for longer is given up.
constexpr auto kQuietWriter = std::chrono::minutes(1);
// A copy that holds a claim alone does so for a sweep, which takes a moment. One that holds it
// longer is stuck, or is some other program, and a copy that has waited this long starts without
// sweeping.
constexpr auto kLongestClaimWait = std::chrono::seconds(5);
constexpr auto kClaimRetry = std::chrono::milliseconds(5);
// Far more than the kernel's table of locks takes on a busy machine.
constexpr size_t kLargestLockTable = 16 << 20;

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

// Who holds an exclusive lock on the open file, as the kernel's table of locks tells, or "another
// program" when it cannot be told.
std::string HolderOf(int descriptor) {
  struct stat status {};
  const auto table = ReadFile("/proc/locks", kLargestLockTable);
  if (fstat(descriptor, &status) != 0 || !table) return "another program";
  const std::string file =
      fmt::format(" {:02x}:{:02x}:{} ", major(status.st_dev), minor(status.st_dev), status.st_ino);
  std::optional<pid_t> holder;
  // A line such as "1: FLOCK  ADVISORY  WRITE 4242 fe:00:1093 0 EOF"; those of waiters hold "->".
  ForEachLine(*table, [&](std::string_view line) {
    const size_t at = line.find(file);
    if (holder || at == std::string_view::npos || line.find("->") != std::string_view::npos ||
        line.find(" FLOCK ") == std::string_view::npos) {
      return;
    }
    line = line.substr(0, at);
    holder = ReadPid(line.substr(line.rfind(' ') + 1));
  });
  if (!holder) return "another program";
  std::string name = ReadFile(fmt::format("/proc/{}/comm", *holder)).value_or("");
  if (name.ends_with('\n')) name.pop_back();
  return name.empty() ? fmt::format("process {}", *holder)
                      : fmt::format("process {} ({})", *holder, name);
}

}  // namespace

DirectoryClaim::DirectoryClaim(const Path& directory, const Sweep& sweep) {
  const auto lock = [this](int operation) {
    while (flock(descriptor_, operation) != 0) {
      if (errno != EINTR) return errno;
    }
    return 0;
  };
  MakeDirectories(directory);
  descriptor_ = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ >= 0) alone_ = lock(LOCK_EX | LOCK_NB) == 0;
  // Beside others this waits while one of them sweeps, since that sweep could take whatever this
  // copy writes. Not for ever: this copy then leaves the drafts alone, as the holder may still be
  // writing them.
  if (!alone_ && descriptor_ >= 0 && lock(LOCK_SH | LOCK_NB) == EWOULDBLOCK) {
    const std::string holder = HolderOf(descriptor_);
    Warn("{} is held by {}: waiting up to {} s for it to let go", directory.string(), holder,
         kLongestClaimWait.count());
    const auto deadline = std::chrono::steady_clock::now() + kLongestClaimWait;
    while (lock(LOCK_SH | LOCK_NB) == EWOULDBLOCK) {
      if (std::chrono::steady_clock::now() >= deadline) {
        Warn("{} is still held by {}: starting without removing what killed copies left there",
             directory.string(), holder);
        return;
      }
      std::this_thread::sleep_for(kClaimRetry);
    }
  }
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
