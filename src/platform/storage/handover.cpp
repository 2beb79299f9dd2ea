#include "platform/storage/handover.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/log.h"

namespace platform {
namespace {

// Far more than a run leaves, even one that was kept from its files for hours.
constexpr size_t kLargestText = 16 << 20;

std::string Prefix(const Path& base) { return base.filename().string() + ".held-"; }

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

Handover::Handover(const Path& base) {
  const std::string prefix = Prefix(base);
  std::vector<Path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    // A draft of WriteFile is not a text yet.
    if (name.starts_with(prefix) && !name.ends_with(".new")) files.push_back(entry.path());
  }
  // The time in each name has the same number of digits, so the oldest comes first.
  std::ranges::sort(files);
  for (const Path& file : files) {
    // Open for writing, as an exclusive lock on a network file system needs it.
    const int descriptor = open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) continue;
    struct stat held {};
    struct stat named {};
    // Another run may have dealt with it and removed it while this one waited to open it.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 || fstat(descriptor, &held) != 0 ||
        !S_ISREG(held.st_mode) || stat(file.c_str(), &named) != 0 || !SameFile(held, named)) {
      close(descriptor);
      continue;
    }
    FileRead read = ReadWholeFile(file, kLargestText);
    if (read.outcome != FileRead::Outcome::kRead) {
      Warn("{} is passed over, as {}", file.string(), read.reason);
      close(descriptor);
      continue;
    }
    taken_.push_back({file, descriptor});
    texts_.push_back(std::move(read.contents));
  }
}

Handover::~Handover() { Release(); }

void Handover::Finish() {
  for (const Taken& taken : taken_) RemoveFile(taken.file);
  Release();
}

void Handover::Release() {
  for (const Taken& taken : taken_) close(taken.descriptor);
  taken_.clear();
  texts_.clear();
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
