#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Both functions throw when the file cannot be read or written.

namespace quillomar {

// The words of a file, as white space divides them. Lines that begin with "#" are comments.
std::vector<std::string> ReadWords(const std::filesystem::path& path);

void WriteText(const std::filesystem::path& path, std::string_view text);

}  // namespace quillomar
