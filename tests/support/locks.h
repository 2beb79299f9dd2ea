#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace quillomar {

// An exclusive lock on a file, made if need be, or on a directory, such as another program might
// take and keep, until it is let go.
class HeldLock {
 public:
  explicit HeldLock(const std::filesystem::path& path)
      : descriptor_(std::filesystem::is_directory(path)
                        ? open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                        : open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (descriptor_ < 0 || flock(descriptor_, LOCK_EX) != 0) {
      throw std::runtime_error("cannot lock " + path.string());
    }
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock() { LetGo(); }

  // In a child process that inherited it, this only closes the child's copy.
  void LetGo() {
    if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
  }

 private:
  int descriptor_;
};

}  // namespace quillomar
