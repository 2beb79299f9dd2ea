/*
 * Writes a JSON table to a file, its keys in the order they were inserted, and throws when that
 * fails.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace quillomar {

using Json = nlohmann::ordered_json;

inline void SaveTable(const Json& table, const std::filesystem::path& path) {
  std::ofstream file(path);
  // Flushed so that the check below also sees errors in buffered output.
  file << table.dump(1) << '\n' << std::flush;
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace quillomar
