/*
 * Reads and replaces one file whole, and refuses to save where that could cost the player its
 * contents. Read has to come before the first Write, as only a failed Read sets `left_alone_`.
 */
#include "platform/storage/stored_file.h"

#include <utility>

#include "platform/log.h"

namespace platform {

std::optional<std::string> StoredFile::Read() {
  FileRead read = ReadWholeFile(path_, largest_);
  switch (read.outcome) {
    case FileRead::Outcome::kRead:
      return std::move(read.contents);
    // Leaves `left_alone_` false, so that a later Write can create the file.
    case FileRead::Outcome::kMissing:
      return std::nullopt;
    case FileRead::Outcome::kUnreadable:
    case FileRead::Outcome::kTooLarge:
      left_alone_ = true;
      Tell(fmt::format(
          "{} {} ({}): it is left as it is, and nothing is saved over it while the "
          "game runs",
          path_.string(),
          read.outcome == FileRead::Outcome::kTooLarge ? "is taken for damaged" : "cannot be read",
          read.reason));
      return std::nullopt;
  }
  return std::nullopt;
}

bool StoredFile::Write(std::string_view contents) {
  if (left_alone_) return false;
  // Asked anew at each write and not remembered, so saving resumes once the reason is gone.
  if (const auto reason = WhyLeftAlone(path_)) {
    Tell(fmt::format("{} {}: nothing is saved to it while it stays so", path_.string(), *reason));
    return false;
  }
  return WriteFile(path_, contents);
}

void StoredFile::Tell(const std::string& message) {
  // The flag is shared by Read and Write, so a second message is dropped even if its reason
  // differs.
  if (!std::exchange(told_, true)) Warn("{}", message);
}

}  // namespace platform
