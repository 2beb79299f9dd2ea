#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/files.h"

namespace platform {

// Texts that a run of the application leaves for a later one, such as work that it could not
// finish before it ended. Each lies in a file of its own beside `base`, "BASE.held-TIME-PID", so
// that copies that end at once never write into one file. The run that takes them holds a lock on
// each file until it has dealt with its text, so that no two runs take the same one.
class Handover {
 public:
  // Takes the texts that earlier runs left beside `base` and that no other run holds, the oldest
  // first. A file that is not a regular one, or that is too large to be one of these, is passed
  // over.
  explicit Handover(const Path& base);
  Handover(const Handover&) = delete;
  Handover& operator=(const Handover&) = delete;
  // Lets go of the texts, and leaves their files for a later run.
  ~Handover();

  const std::vector<std::string>& texts() const { return texts_; }

  // Removes the files of the texts, which have been dealt with.
  void Finish();

  // Leaves a text for a later run. A failure is told on standard error, and returns false.
  static bool Leave(const Path& base, std::string_view text);

 private:
  struct Taken {
    Path file;
    int descriptor;
  };

  void Release();

  std::vector<Taken> taken_;
  std::vector<std::string> texts_;
};

}  // namespace platform
