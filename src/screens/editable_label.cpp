/*
 * Shows a text that belongs to someone else and lets the player edit it in a temporary field. A
 * tap opens or closes the field, and a submitted text goes to the confirmed callback before the
 * label reads its string again. The editing flag, not the presence of a field, decides what a tap
 * does.
 */
#include "screens/editable_label.h"

namespace quillomar {
namespace {

// In button sizes.
constexpr double kLabelFontSize = 0.8;
constexpr double kFieldHeight = 1.5;

constexpr double kShadowDrop = 4;
constexpr double kSideMargin = 16;
constexpr double kFieldFontSize = 72;
constexpr Color kFieldColor = Color::Bytes(0, 191, 255);
constexpr double kFocusDelayMs = 500;

}  // namespace

EditableLabel::EditableLabel(Scope& scope, Group& parent, Shared& shared, const std::string& text)
    : scope_(scope),
      keyboard_(shared.engine.keyboard),
      audio_(shared.engine.audio),
      click_(shared.sounds.Snd_clockhit),
      screen_(shared.screen),
      text_(text),
      label_(parent.Add<ShadowedText>(text, kLabelFontSize * screen_.btnSize, kShadowDrop)) {
  scope.Listen(label_->tapped, [this] { OnTap(); });
}

void EditableLabel::LayOut(Vec2 centre) {
  label_->position = centre;
  label_->SetMaxWidth(screen_.screenW - 2 * kSideMargin);
  if (field_) field_->SetFrame(FieldFrame());
}

void EditableLabel::Hide() {
  label_->Hide();
  CloseField();
}

// Centred a quarter of the way down: on a screen 1000 high with buttons of 100, the field spans
// 175 to 325.
Rect EditableLabel::FieldFrame() const {
  return Rect::Around(screen_.size() * Vec2{0.5, 0.25},
                      {screen_.screenW, kFieldHeight * screen_.btnSize});
}

void EditableLabel::OnTap() {
  // Saved first because CloseField clears the flag. A leftover field that has lost the focus is
  // thus replaced by a new one.
  const bool was_editing = editing_;
  CloseField();
  if (!was_editing) OpenField();
}

void EditableLabel::OpenField() {
  editing_ = true;
  audio_.Play(channel::kField, click_);
  field_ = keyboard_.OpenField(scope_, {FieldFrame(), text_, kFieldFontSize, kFieldColor});
  scope_.Listen(field_->ended, [this] { editing_ = false; });
  scope_.Listen(field_->submitted, [this](const std::string& typed) { OnSubmitted(typed); });
  // Holds its own handle, so a timer left from a closed field cannot focus the one opened after
  // it.
  scope_.After(kFocusDelayMs, [this, field = field_] {
    if (field && editing_) keyboard_.Focus(field);
  });
}

// Also runs with no field open, from a first tap or from Hide.
void EditableLabel::CloseField() {
  keyboard_.Dismiss();
  field_.Remove();
  editing_ = false;
}

void EditableLabel::OnSubmitted(const std::string& typed) {
  // An empty text only puts the keyboard away; the field and the label stay as they were.
  if (typed.empty()) return keyboard_.Dismiss();
  CloseField();
  // Must be set by now, since calling an empty std::function throws. It runs before Refresh so
  // that a string it changes is shown.
  confirmed(typed);
  Refresh();
}

}  // namespace quillomar
