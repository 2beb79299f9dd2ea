#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/files.h"

namespace platform {

// A small file of the player's that is read when the game starts and written whole as it goes.
// Nothing is ever saved over a file that exists but could not be read, or that is larger than the
// game writes: it is left as it is for the rest of the run. Nor over one that the player made
// read-only, nor over anything but a regular file. Standard error is told once that the file was
// left alone, and why.
class StoredFile {
 public:
  // `largest` is far more than the game ever writes there.
  StoredFile(Path path, size_t largest) : path_(std::move(path)), largest_(largest) {}

  // The contents; nothing when the file is missing or has to be left alone.
  std::optional<std::string> Read();
  // Replaces the file unless it is left alone. Returns whether it did.
  bool Write(std::string_view contents);

  bool left_alone() const { return left_alone_; }
  const Path& path() const { return path_; }

 private:
  void Tell(const std::string& message);

  Path path_;
  size_t largest_;
  bool left_alone_ = false;
  bool told_ = false;
};

}  // namespace platform
