#pragma once

#include <functional>
#include <string>

#include "core/shared.h"
#include "ui/shadowed_text.h"

namespace quillomar {

// One of the main menu's two labels. A tap opens a text field in the upper part of the screen,
// clear of a keyboard, and another tap closes it.
class EditableLabel {
 public:
  // The label shows `text`, which must outlive it.
  EditableLabel(Scope& scope, Group& parent, Shared& shared, const std::string& text);
  EditableLabel(const EditableLabel&) = delete;
  EditableLabel& operator=(const EditableLabel&) = delete;

  // Receives a confirmed text, which is never empty. The label is refreshed afterwards.
  std::function<void(const std::string& typed)> confirmed;

  void Refresh() { label_->SetText(text_); }
  void SetFill(const Fill& fill) { label_->SetFill(fill); }
  void LayOut(Vec2 centre);
  // Closes the field too.
  void Hide();

 private:
  Rect FieldFrame() const;
  void OnTap();
  void OpenField();
  void CloseField();
  void OnSubmitted(const std::string& typed);

  Scope& scope_;
  platform::Keyboard& keyboard_;
  platform::Audio& audio_;
  const Sound& click_;
  const Screen& screen_;
  const std::string& text_;
  Handle<ShadowedText> label_;
  Handle<platform::TextField> field_;
  // From its opening until it loses the focus. After that the field may well stay on the screen.
  bool editing_ = false;
};

}  // namespace quillomar
