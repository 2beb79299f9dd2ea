#pragma once

#include <set>
#include <string>

#include "platform/log.h"
#include "platform/storage/files.h"

namespace platform {

// The files shipped with the application. One that is asked for and missing is told once on
// standard error and remembered, so that a test can fail on it.
class Resources {
 public:
  explicit Resources(Path directory) : directory_(std::move(directory)) {}

  // The file's path, whether it is there or not.
  Path Find(const std::string& name) {
    if (!Has(name) && missing_.insert(name).second) Warn("the resource {} is missing", name);
    return PathOf(name);
  }
  // The same, for a caller that reports a missing file itself.
  Path PathOf(const std::string& name) const { return directory_ / name; }

  bool Has(const std::string& name) const { return FileExists(PathOf(name)); }
  const std::set<std::string>& missing() const { return missing_; }

 private:
  Path directory_;
  std::set<std::string> missing_;
};

}  // namespace platform
