/*
 * Edits text at byte offsets, which the UTF-8 helpers keep between characters. A selection is
 * always the whole text with the caret at its end, and MoveCaret, which every edit goes through,
 * clears it.
 */
#include "platform/native/line_editor.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace platform {

void LineEditor::Insert(std::string_view typed) {
  std::string clean(typed);
  std::erase_if(clean, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
  // The empty range removes nothing unless there is a selection, whose room must be freed before
  // the limit is applied.
  Erase(caret_, caret_);
  // The inner min keeps the subtraction from wrapping round when the initial text exceeds the
  // limit.
  const std::string_view kept = CutUtf8(clean, kLongestText - std::min(kLongestText, text_.size()));
  text_.insert(caret_, kept);
  caret_ += kept.size();
}

bool LineEditor::Press(std::string_view key) {
  if (key == "backspace") {
    Erase(PreviousCharacter(text_, caret_), caret_);
  } else if (key == "delete") {
    Erase(caret_, NextCharacter(text_, caret_));
  } else if (key == "left") {
    MoveCaret(selected_ ? 0 : PreviousCharacter(text_, caret_));
  } else if (key == "right") {
    MoveCaret(NextCharacter(text_, caret_));
  } else if (key == "home" || key == "end") {
    MoveCaret(key == "home" ? 0 : text_.size());
  } else if (key == "selectAll") {
    caret_ = text_.size();
    selected_ = true;
  } else {
    return false;
  }
  return true;
}

void LineEditor::MoveCaret(size_t caret) {
  caret_ = caret;
  selected_ = false;
}

// A selection goes in place of the range.
void LineEditor::Erase(size_t begin, size_t end) {
  if (selected_) {
    begin = 0;
    end = text_.size();
  }
  text_.erase(begin, end - begin);
  MoveCaret(begin);
}

}  // namespace platform
