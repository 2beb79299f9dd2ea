#include "platform/storage/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (is_open()) close(number_);
  }

  bool is_open() const { return number_ >= 0; }
  int number() const { return number_; }

 private:
  int number_;
};

Path HomeDirectory() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? home : ".";
}

Path XdgDirectory(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value == '/' ? Path(value) : HomeDirectory() / fallback;
}

// The pictures directory has no variable of its own: it is named in a file of shell assignments.
Path PicturesDirectory() {
  Path pictures = HomeDirectory() / "Pictures";
  constexpr size_t kLargestListing = 64 << 10;
  const auto listing =
      ReadFile(XdgDirectory("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs", kLargestListing);
  ForEachLine(listing.value_or(""), [&](std::string_view line) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    constexpr std::string_view kHome = "$HOME/";
    if (!line.starts_with(kKey)) return;
    line.remove_prefix(kKey.size());
    line = line.substr(0, line.find('"'));
    if (line.starts_with(kHome)) pictures = HomeDirectory() / line.substr(kHome.size());
    if (line.starts_with('/')) pictures = line;
  });
  return pictures;
}

bool WriteAll(int file, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = write(file, contents.data(), contents.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) contents.remove_prefix(written);
  }
  return true;
}

// With `kept`, the file gets those permissions, as far as this process may give them; without,
// those of any new file. It is made with no wider ones than it keeps, even for a moment.
bool WriteAndSync(const Path& path, std::string_view contents, std::optional<mode_t> kept) {
  const mode_t mode = kept ? *kept & (S_IRWXU | S_IRWXG | S_IRWXO) : 0666;
  // A draft of this name can only be one that a killed process of the same id left.
  unlink(path.c_str());
  const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (!file.is_open()) return false;
  // The umask may have narrowed them: the old file's permissions come back whole.
  if (kept) fchmod(file.number(), mode);
  return WriteAll(file.number(), contents) && fsync(file.number()) == 0;
}

}  // namespace

Path LinkTarget(const Path& path) {
  // As many links in a row as the system itself follows.
  constexpr int kMostLinks = 40;
  Path target = path;
  for (int links = 0; links < kMostLinks; ++links) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) break;
    const Path next = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = target.parent_path() / next;
  }
  return target;
}

namespace {

// Whether the permissions deny this process `access` (R_OK or W_OK) to the file of `status`. Root
// may read and write anything, so it is denied when no one at all is given the matching `bits`.
bool Denied(const Path& path, const struct stat& status, int access, mode_t bits) {
  if ((status.st_mode & bits) == 0) return true;
  return faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) != 0 && errno == EACCES;
}

constexpr mode_t kAnyRead = S_IRUSR | S_IRGRP | S_IROTH;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// The same as WhyLeftAlone, for a file that is not a link. Only a regular file is ever replaced:
// renaming over a pipe or a device would take it from whatever else uses it.
std::optional<std::string> WhyTargetLeftAlone(const Path& target) {
  struct stat status {};
  // One that is missing is made; any other trouble shows when it is written.
  if (lstat(target.c_str(), &status) != 0) return std::nullopt;
  if (!S_ISREG(status.st_mode)) return "is not a regular file";
  if (!Denied(target, status, W_OK, kAnyWrite)) return std::nullopt;
  if (Denied(target, status, R_OK, kAnyRead)) return "cannot be read or written";
  return "is read-only";
}

// Whether the target of a file to be written has to be left alone; standard error is told why.
bool LeaveAlone(const Path& target) {
  const auto reason = WhyTargetLeftAlone(target);
  if (reason) Warn("{} {}, so it is left as it is", target.string(), *reason);
  return reason.has_value();
}

}  // namespace

Directories DirectoriesUnder(const Path& home, const Path& resources) {
  return {resources, home / "documents", home / "temporary", home / "album"};
}

Directories UserDirectories(std::string_view application, const Path& resources) {
  return {resources, XdgDirectory("XDG_DATA_HOME", ".local/share") / application,
          XdgDirectory("XDG_CACHE_HOME", ".cache") / application,
          PicturesDirectory() / application};
}

Path UserConfigDirectory(std::string_view application) {
  return XdgDirectory("XDG_CONFIG_HOME", ".config") / application;
}

Path ExecutableDirectory() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

FileRead ReadWholeFile(const Path& path, size_t largest) {
  const auto unreadable = [](std::string reason) {
    return FileRead{.outcome = FileRead::Outcome::kUnreadable, .reason = std::move(reason)};
  };
  // Not blocking, so that a named pipe in the file's place cannot hold the game up.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.is_open()) {
    if (errno == ENOENT) return {};
    return unreadable(std::strerror(errno));
  }
  struct stat status {};
  if (fstat(file.number(), &status) != 0) return unreadable(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return unreadable(std::strerror(EISDIR));
  if (!S_ISREG(status.st_mode)) return unreadable("it is not a regular file");
  const auto too_large = [&] {
    return FileRead{.outcome = FileRead::Outcome::kTooLarge,
                    .reason = fmt::format("it is larger than {} bytes", largest)};
  };
  if (static_cast<uint64_t>(status.st_size) > largest) return too_large();

  // One byte more than the size, to find out whether the file has grown since.
  std::string contents(status.st_size + 1, '\0');
  size_t filled = 0;
  while (true) {
    if (filled == contents.size()) {
      if (filled > largest) return too_large();
      contents.resize(std::min(largest + 1, 2 * contents.size()));
    }
    const ssize_t got = read(file.number(), &contents[filled], contents.size() - filled);
    if (got == 0) break;
    if (got < 0 && errno != EINTR) return unreadable(std::strerror(errno));
    if (got > 0) filled += got;
  }
  contents.resize(filled);
  return {.outcome = FileRead::Outcome::kRead, .contents = std::move(contents)};
}

std::optional<std::string> ReadFile(const Path& path, size_t largest) {
  FileRead read = ReadWholeFile(path, largest);
  if (read.outcome != FileRead::Outcome::kRead) return std::nullopt;
  return std::move(read.contents);
}

bool WriteFile(const Path& path, std::string_view contents) {
  const Path target = LinkTarget(path);
  if (LeaveAlone(target)) return false;
  struct stat status {};
  const bool replaces = stat(target.c_str(), &status) == 0;
  // Beside the file, so that the rename stays on one file system. The process id keeps two running
  // copies from writing into one draft.
  const Path draft = DraftPath(target);
  MakeDirectories(target.parent_path());
  if (WriteAndSync(draft, contents, replaces ? std::optional(status.st_mode) : std::nullopt) &&
      rename(draft.c_str(), target.c_str()) == 0) {
    return true;
  }
  Warn("cannot write {}: {}", target.string(), std::strerror(errno));
  RemoveFile(draft);
  return false;
}

bool AppendToFile(const Path& path, std::string_view contents) {
  const Path target = LinkTarget(path);
  if (LeaveAlone(target)) return false;
  MakeDirectories(target.parent_path());
  // Not blocking, and only into a regular file, should a pipe have taken its place since.
  const Descriptor file(
      open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
  struct stat status {};
  if (file.is_open() && fstat(file.number(), &status) == 0 && !S_ISREG(status.st_mode)) {
    errno = EINVAL;
  } else if (file.is_open() && WriteAll(file.number(), contents)) {
    return true;
  }
  Warn("cannot write {}: {}", target.string(), std::strerror(errno));
  return false;
}

std::optional<std::string> WhyLeftAlone(const Path& path) {
  return WhyTargetLeftAlone(LinkTarget(path));
}

bool IsReadOnly(const Path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && Denied(path, status, W_OK, kAnyWrite);
}

FileLock::FileLock(const Path& path, std::chrono::milliseconds patience) {
  // Neither through a link nor into a pipe: the lock file is the application's own. Open for
  // writing, as an exclusive lock over NFS needs.
  descriptor_ = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  struct stat status {};
  if (!held() || fstat(descriptor_, &status) != 0) {
    trouble_ = std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    trouble_ = "it is not a regular file";
  }
  constexpr auto kRetry = std::chrono::milliseconds(2);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (trouble_.empty() && flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) {
      trouble_ = std::strerror(error);
    } else if (std::chrono::steady_clock::now() >= deadline) {
      busy_ = true;
      break;
    } else {
      std::this_thread::sleep_for(kRetry);
    }
  }
  if (busy_ || !trouble_.empty()) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
  }
}

FileLock::~FileLock() {
  if (held()) close(descriptor_);
}

Path DraftPath(const Path& path) { return fmt::format("{}.{}.new", path.string(), getpid()); }

bool FileExists(const Path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

Path NameAside(const Path& path, std::string_view kind) {
  Path aside;
  std::error_code error;
  const auto taken = [&] {
    return std::filesystem::exists(std::filesystem::symlink_status(aside, error));
  };
  for (int number = 1; aside.empty() || taken(); ++number) {
    aside = fmt::format("{}.{}-{}", path.string(), kind, number);
  }
  return aside;
}

bool RenameFile(const Path& from, const Path& to) { return rename(from.c_str(), to.c_str()) == 0; }

void RemoveFile(const Path& path) { unlink(path.c_str()); }

bool MakeDirectories(const Path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return !error;
}

}  // namespace platform
