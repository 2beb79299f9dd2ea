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
  struct Text {
    Path file;
    std::string contents;
  };

  // Takes the texts that earlier runs left beside `base` and that no other run holds, the oldest
  // first. A file that cannot be taken is named on standard error with the reason, and left as it
  // is: a link, a folder or anything else that is not a regular file, one that cannot be read,
  // and one that may be read but not removed, as it would be taken again at every start.
  explicit Handover(const Path& base);
  Handover(const Handover&) = delete;
  Handover& operator=(const Handover&) = delete;
  // Lets go of the texts that are still held, and leaves their files for a later run.
  ~Handover();

  const std::vector<Text>& texts() const { return texts_; }

  // Removes the file of a text that has been dealt with, and lets go of it.
  void Finish(size_t text);
  // Lets go of a text, and leaves its file for a later run.
  void Release(size_t text);
  // Puts the file of a text that cannot be dealt with aside, where no later run takes it, names
  // it on standard error with `why`, and lets go of it.
  void SetAside(size_t text, std::string_view why);

  // Leaves a text for a later run. A failure is told on standard error, and returns false.
  static bool Leave(const Path& base, std::string_view text);

 private:
  std::vector<int> descriptors_;
  std::vector<Text> texts_;
};

}  // namespace platform
