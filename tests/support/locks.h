#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

namespace quillomar {

// Whether the process waits for a lock taken with flock, as the kernel's table of locks tells.
inline bool WaitsForAFileLock(pid_t process) {
  std::ifstream locks("/proc/locks");
  const std::string id = ' ' + std::to_string(process) + ' ';
  for (std::string line; std::getline(locks, line);) {
    if (line.find("-> FLOCK") != std::string::npos && line.find(id) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace quillomar
