#pragma once

#include <functional>

#include "platform/storage/files.h"

namespace platform {

// A claim on a directory that lasts as long as the object, so that copies of the application that
// share the directory can tell whether any other is running.
class DirectoryClaim {
 public:
  // Runs while the claim is being taken, before the copy that takes it writes anything. When
  // `alone` is true no other copy holds a claim, and none can take one until the sweep returns, so
  // no other copy can have begun to write.
  using Sweep = std::function<void(bool alone)>;

  // Makes the directory if need be. Waits while another copy sweeps, and says so on standard
  // error. One that holds the directory for more than a few seconds may be stuck in its sweep, or
  // be some other program: the claim is then made without a lock and without a sweep, since the
  // holder may still be writing what the sweep would remove.
  DirectoryClaim(const Path& directory, const Sweep& sweep);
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
// "NAME.PID-NUMBER.part" of a download. Those of a process that is still running are always kept.
// Beside another copy of the application a draft must also have been quiet for a while, since that
// copy may see other process ids than this one; `alone` says that no other copy uses the directory.
// For a sweep before this process has written anything, such as that of a claim.
void RemoveStaleDrafts(const Path& directory, bool alone);

}  // namespace platform
