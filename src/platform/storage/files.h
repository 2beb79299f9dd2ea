#pragma once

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

// Nothing when the file is missing, is no regular file or cannot be read to its end.
std::optional<std::string> ReadFile(const Path& path);

// Writes a new file, syncs it and renames it into place, making the directory if need be. After a
// crash or a failure the old file is still whole. A failure is also told on standard error.
bool WriteFile(const Path& path, std::string_view contents);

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
