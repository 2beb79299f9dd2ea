#pragma once

#include "platform/storage/files.h"

namespace platform {

// A claim on a directory that lasts as long as the object, so that copies of the application that
// share the directory can tell whether any other is running.
class DirectoryClaim {
 public:
  // Makes the directory if need be.
  explicit DirectoryClaim(const Path& directory);
  DirectoryClaim(const DirectoryClaim&) = delete;
  DirectoryClaim& operator=(const DirectoryClaim&) = delete;
  ~DirectoryClaim();

  // No other claim on the directory was held when this one was made. False too when it could not
  // be told.
  bool alone() const { return alone_; }

 private:
  int descriptor_ = -1;
  bool alone_ = false;
};

// Removes the drafts that a killed process left in `directory`: "NAME.PID.new" of WriteFile and
// "NAME.PID-NUMBER.part" of a download. Those of a process that is still running are kept, unless
// `alone` says that no other copy of the application uses the directory.
void RemoveStaleDrafts(const Path& directory, bool alone);

}  // namespace platform
