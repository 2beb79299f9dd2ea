#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using Path = std::filesystem::path;

// Where an application keeps its files.
struct Directories {
  Path resources;  // Shipped with the application; never written.
  Path documents;
  Path temporary;
  Path album;
};

// The folders "documents", "temporary" and "album" of `home`.
Directories DirectoriesUnder(const Path& home, const Path& resources);
// The application's folders in the user's XDG data, cache and pictures directories.
Directories UserDirectories(std::string_view application, const Path& resources);
Path UserConfigDirectory(std::string_view application);
Path ExecutableDirectory();

// More than any file that the application reads whole, stored or shipped.
inline constexpr size_t kLargestFile = 64 << 20;

// A file read whole, or why it was not.
struct FileRead {
  enum class Outcome { kRead, kMissing, kUnreadable, kTooLarge };

  Outcome outcome = Outcome::kMissing;
  std::string contents;
  // Why a file that is there was not read, in a few words for standard error.
  std::string reason;
};

// Reads a regular file of at most `largest` bytes. A larger file is taken for damaged and is not
// read at all, so that no file can take all the memory or stall a frame. A directory, a device or a
// file that cannot be read to its end counts as unreadable; only one that is not there is missing.
FileRead ReadWholeFile(const Path& path, size_t largest);
// The contents, and nothing for a file that is missing, unreadable or larger than `largest`.
std::optional<std::string> ReadFile(const Path& path, size_t largest = kLargestFile);

// Writes a new file beside the old one, syncs it and renames it into place, making the directory
// if need be. After a crash or a failure the old file is still whole. A symbolic link stays a link
// and its target is replaced; the new file keeps the old one's permissions, and its draft never has
// wider ones. Only a missing or a regular file is written: a pipe, a device or a directory in its
// place is left as it is, and so is a read-only file. A failure, or a file left alone, is also told
// on standard error.
bool WriteFile(const Path& path, std::string_view contents);
// Adds `contents` at the end of the file, making it and its directory if need be. What WriteFile
// leaves alone is left alone here too. A failure is also told on standard error.
bool AppendToFile(const Path& path, std::string_view contents);
// Why WriteFile would leave the file alone, in a few words that follow its name ("is read-only"),
// and nothing when it would write it: it is not a regular file, or it may not be written because
// its owner took away every write permission or this process is not allowed to write it.
// Symbolic links are followed.
std::optional<std::string> WhyLeftAlone(const Path& path);
// Whether the file is there but may not be written: its owner took away every write permission, or
// this process is not allowed to write it. Symbolic links are followed.
bool IsReadOnly(const Path& path);

// An exclusive lock on the file `path`, made if need be, for as long as the object lives. Copies of
// the application that read, change and write back one file take it around all three, so that
// none writes over what another has just saved. It waits at most `patience` for another process
// that holds it, and only tries once when that is zero, as a frame must.
class FileLock {
 public:
  FileLock(const Path& path, std::chrono::milliseconds patience);
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool held() const { return descriptor_ >= 0; }
  // Another process held the lock all the while, so it may be had later.
  bool busy() const { return busy_; }
  // Why the lock could not be taken at all, in a few words, when it is neither held nor busy.
  const std::string& trouble() const { return trouble_; }

 private:
  int descriptor_ = -1;
  bool busy_ = false;
  std::string trouble_;
};

// What a symbolic link finally leads to, even where that does not exist yet. Anything else is its
// own target.
Path LinkTarget(const Path& path);

// A name beside `path` that only this process writes: the process id in it tells a later start
// whether the writer still runs, and so whether the file is left over.
Path DraftPath(const Path& path);

// The first name "PATH.KIND-N", counting from 1, that nothing has, for a file to be kept aside.
Path NameAside(const Path& path, std::string_view kind);

bool FileExists(const Path& path);
bool RenameFile(const Path& from, const Path& to);
void RemoveFile(const Path& path);
bool MakeDirectories(const Path& path);

// Calls `visit` with each line of `text`, less its line feed.
template <class Visitor>
void ForEachLine(std::string_view text, Visitor visit) {
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    visit(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

}  // namespace platform
