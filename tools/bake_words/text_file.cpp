/*
 * Reads word lists and writes text in binary mode, so line ends reach the disk unchanged on every
 * platform.
 */
#include "bake_words/text_file.h"

#include <fstream>
#include <stdexcept>

namespace quillomar {

std::vector<std::string> ReadWords(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::vector<std::string> words;
  for (std::string word; file >> word;) {
    if (word.starts_with('#')) {
      std::getline(file, word);
    } else {
      words.push_back(word);
    }
  }
  return words;
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
  std::ofstream file(path, std::ios::binary);
  // Flushed before the test, because a full disk may show only when the buffered text is really
  // written.
  if (!(file << text).flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace quillomar
