#include "platform/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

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

// With `mode`, the file gets those permissions, as far as this process may give them.
bool WriteAndSync(const Path& path, std::string_view contents, std::optional<mode_t> mode) {
  const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file.is_open()) return false;
  if (mode) fchmod(file.number(), *mode & (S_IRWXU | S_IRWXG | S_IRWXO));
  while (!contents.empty()) {
    const ssize_t written = write(file.number(), contents.data(), contents.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) contents.remove_prefix(written);
  }
  return fsync(file.number()) == 0;
}

// What a symbolic link finally leads to, even where that does not exist yet. Anything else is its
// own target.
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
  struct stat status {};
  const bool replaces = stat(target.c_str(), &status) == 0;
  if (replaces && IsReadOnly(target)) {
    Warn("{} is read-only, so it is left as it is", target.string());
    return false;
  }
  // Beside the file, so that the rename stays on one file system. The process id keeps two running
  // copies from writing into one draft.
  const Path draft = fmt::format("{}.{}.new", target.string(), getpid());
  MakeDirectories(target.parent_path());
  if (WriteAndSync(draft, contents, replaces ? std::optional(status.st_mode) : std::nullopt) &&
      rename(draft.c_str(), target.c_str()) == 0) {
    return true;
  }
  Warn("cannot write {}: {}", target.string(), std::strerror(errno));
  RemoveFile(draft);
  return false;
}

bool IsReadOnly(const Path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  // Root may write anything, so the permissions themselves are looked at too.
  constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  if ((status.st_mode & kAnyWrite) == 0) return true;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

bool FileExists(const Path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool RenameFile(const Path& from, const Path& to) { return rename(from.c_str(), to.c_str()) == 0; }

void RemoveFile(const Path& path) { unlink(path.c_str()); }

bool MakeDirectories(const Path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return !error;
}

}  // namespace platform
