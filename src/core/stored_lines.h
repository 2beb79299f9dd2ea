#pragma once

#include <algorithm>
#include <string_view>

#include "platform/storage/files.h"
#include "platform/text/utf8.h"

namespace quillomar {

// Visits the lines of the settings or the achievements file, each cut to its first 100 bytes.
// A carriage return before the line feed belongs to the line's end, and a byte-order mark at the
// start to no line, so a file that went through an editor with other habits keeps its values.
// Lines that cannot have been written as text, or are absurdly long, are passed over.
template <class Visitor>
void ForEachStoredLine(std::string_view file, Visitor visit) {
  constexpr size_t kKeptBytes = 100;
  constexpr size_t kAbsurdBytes = 4096;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (file.starts_with(kByteOrderMark)) file.remove_prefix(kByteOrderMark.size());
  platform::ForEachLine(file, [&](std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto is_binary = [](unsigned char byte) {
      return (byte < ' ' && byte != '\t') || byte >= 0xF8;
    };
    if (line.size() > kAbsurdBytes || std::ranges::any_of(line, is_binary)) return;
    visit(platform::CutUtf8(line, kKeptBytes));
  });
}

}  // namespace quillomar
