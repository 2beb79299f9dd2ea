/*
 * Finds and reads the files that the build has baked, for the tests that check them; a missing
 * file fails the running test, but the read goes on and yields nothing.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quillomar {

inline const std::filesystem::path kResources = QUILLOMAR_BUILD_DIR "/resources";
inline const std::filesystem::path kPacks = QUILLOMAR_BUILD_DIR "/packs/quillomar";

inline std::string ReadBaked(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path << " is missing";
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline std::vector<std::string> ReadBakedLines(const std::filesystem::path& path) {
  std::istringstream text(ReadBaked(path));
  std::vector<std::string> lines;
  // A newline at the very end adds no empty line, and an empty file gives no lines.
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

}  // namespace quillomar
