#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// One line of UTF-8 being edited: its caret, and whether all of it is selected.
class LineEditor {
 public:
  // In bytes. Far beyond any real entry; it only keeps a pasted novel from stalling the game.
  static constexpr size_t kLongestText = 2000;

  // Starts with everything selected, so that typing replaces it.
  explicit LineEditor(std::string text) : text_(std::move(text)), caret_(text_.size()) {}

  const std::string& text() const { return text_; }
  // In bytes.
  size_t caret() const { return caret_; }
  bool selected() const { return selected_; }

  // Leaves out line breaks and other control characters.
  void Insert(std::string_view typed);
  // Returns whether it is one of the editing keys.
  bool Press(std::string_view key);
  void MoveCaret(size_t caret);

 private:
  void Erase(size_t begin, size_t end);

  std::string text_;
  size_t caret_;
  bool selected_ = true;
};

}  // namespace platform
