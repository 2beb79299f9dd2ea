#pragma once

#include <string_view>

namespace platform {

constexpr bool ContinuesCharacter(char byte) { return (byte & 0xC0) == 0x80; }

// The longest beginning of `text` that has at most `bytes` bytes and splits no character.
constexpr std::string_view CutUtf8(std::string_view text, size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && ContinuesCharacter(text[bytes])) --bytes;
  return text.substr(0, bytes);
}

// Where the character that begins at `index` ends.
constexpr size_t NextCharacter(std::string_view text, size_t index) {
  if (index < text.size()) ++index;
  while (index < text.size() && ContinuesCharacter(text[index])) ++index;
  return index;
}

// Where the character that ends at `index` begins.
constexpr size_t PreviousCharacter(std::string_view text, size_t index) {
  return index == 0 ? 0 : CutUtf8(text, index - 1).size();
}

}  // namespace platform
