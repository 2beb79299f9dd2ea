#include "platform/storage/handover.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "platform/log.h"

namespace platform {
namespace {

// Far more than a run leaves, even one that was kept from its files for hours.
constexpr size_t kLargestText = 16 << 20;

std::string Prefix(const Path& base) { return base.filename().string() + ".held-"; }

// Whether a name is one that Leave gives: the prefix, the time and the process id. Drafts and
// files put aside have more after it.
bool IsTextName(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  const size_t dash = name.find('-');
  const auto digits = [](std::string_view part) {
    return !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
  };
  return dash != std::string_view::npos && digits(name.substr(0, dash)) &&
         digits(name.substr(dash + 1));
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether this process may remove files of others from folders that only let their owners do it.
bool MayRemoveAnyFile() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> held{};
  return syscall(SYS_capget, &header, held.data()) == 0 &&
         (held[0].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// Whether this process may remove the file of `status` from its folder.
bool Removable(const Path& file, const struct stat& status) {
  const Path folder = file.has_parent_path() ? file.parent_path() : Path(".");
  struct stat holder {};
  if (stat(folder.c_str(), &holder) != 0 ||
      faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return false;
  }
  // In a folder such as /tmp, only the owner of the file or of the folder may.
  const uid_t self = geteuid();
  return (holder.st_mode & S_ISVTX) == 0 || status.st_uid == self || holder.st_uid == self ||
         MayRemoveAnyFile();
}

// Why a file named as a text is not one to take, or nothing when it may be.
std::optional<std::string> WhyNotTaken(const struct stat& named) {
  if (S_ISLNK(named.st_mode)) return "is a link, not a file";
  if (S_ISDIR(named.st_mode)) return "is a folder";
  if (!S_ISREG(named.st_mode)) return "is not a regular file";
  return std::nullopt;
}

// Opens a text to take it: for writing, as an exclusive lock on a network file system needs it,
// or else for reading, where the file can still be removed once it has been dealt with.
int OpenText(const Path& file, const struct stat& named) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  const int descriptor = open(file.c_str(), O_RDWR | kFlags);
  if (descriptor >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS)) return descriptor;
  if (!Removable(file, named)) {
    Warn(
        "{} is left as it is: it may be read but not removed, so it would be taken again at every "
        "start",
        file.string());
    errno = 0;
    return -1;
  }
  return open(file.c_str(), O_RDONLY | kFlags);
}

}  // namespace

Handover::Handover(const Path& base) {
  const std::string prefix = Prefix(base);
  std::vector<Path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base.parent_path(), error)) {
    if (IsTextName(entry.path().filename().string(), prefix)) files.push_back(entry.path());
  }
  // The time in each name has the same number of digits, so the oldest comes first.
  std::ranges::sort(files);
  for (const Path& file : files) {
    struct stat named {};
    // Another run may have dealt with it and removed it meanwhile.
    if (lstat(file.c_str(), &named) != 0) continue;
    if (const auto why = WhyNotTaken(named)) {
      Warn("{} is left as it is: it {}", file.string(), *why);
      continue;
    }
    const int descriptor = OpenText(file, named);
    if (descriptor < 0) {
      if (errno != 0 && errno != ENOENT) {
        Warn("{} is left as it is: {}", file.string(), std::strerror(errno));
      }
      continue;
    }
    struct stat held {};
    struct stat now {};
    // Another run holds it, or has dealt with it and removed it while this one opened it.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 || fstat(descriptor, &held) != 0 ||
        !S_ISREG(held.st_mode) || stat(file.c_str(), &now) != 0 || !SameFile(held, now)) {
      close(descriptor);
      continue;
    }
    FileRead read = ReadWholeFile(file, kLargestText);
    if (read.outcome != FileRead::Outcome::kRead) {
      Warn("{} is left as it is, as {}", file.string(), read.reason);
      close(descriptor);
      continue;
    }
    descriptors_.push_back(descriptor);
    texts_.push_back({file, std::move(read.contents)});
  }
}

Handover::~Handover() {
  for (size_t text = 0; text < texts_.size(); ++text) Release(text);
}

void Handover::Finish(size_t text) {
  if (descriptors_.at(text) < 0) return;
  if (unlink(texts_[text].file.c_str()) != 0 && errno != ENOENT) {
    Warn("{} cannot be removed: {}", texts_[text].file.string(), std::strerror(errno));
  }
  Release(text);
}

void Handover::Release(size_t text) {
  if (descriptors_.at(text) >= 0) close(descriptors_[text]);
  descriptors_[text] = -1;
}

void Handover::SetAside(size_t text, std::string_view why) {
  if (descriptors_.at(text) < 0) return;
  const Path& file = texts_[text].file;
  const Path aside = NameAside(file, "unread");
  if (RenameFile(file, aside)) {
    Warn("{} is kept as {}, as {}", file.string(), aside.string(), why);
  } else {
    Warn("{} is left as it is, as {}", file.string(), why);
  }
  Release(text);
}

bool Handover::Leave(const Path& base, std::string_view text) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const Path file =
      base.parent_path() /
      fmt::format("{}{:020}-{}", Prefix(base),
                  std::chrono::duration_cast<std::chrono::nanoseconds>(now).count(), getpid());
  return WriteFile(file, text);
}

}  // namespace platform
