/*
 * A TextField draws the state of its LineEditor, and Refresh must follow each change to the text,
 * caret, selection or focus. Keyboard holds the one focused field and passes typed text and
 * editing keys to its editor, while a touch places the caret and moves the focus. At the end of
 * each frame Update removes the fields whose scope has ended and blinks the caret.
 */
#include "platform/native/text_field.h"

#include <algorithm>
#include <utility>

#include "platform/display/stage.h"
#include "platform/native/look.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

constexpr double kSideMargin = 28;
constexpr double kCaretWidth = 4;
constexpr double kBlinkPeriodMs = 1000;

}  // namespace

TextField::TextField(Stage& stage, const FieldOptions& options)
    : Group(stage),
      editor_(options.text),
      font_size_(options.font_size),
      plate_(Add<Rectangle>(Vec2{}, look::kPanel)),
      selection_(Add<Rectangle>(Vec2{}, kWhite.WithAlpha(0.2))),
      label_(Add<SystemText>(options.text, options.font_size)),
      caret_(Add<Rectangle>()) {
  plate_->blocks_input = true;
  plate_->corner_radius = look::kCornerRadius;
  plate_->outline_width = 4;
  label_->fill = {options.color};
  SetFrame(options.frame);
}

void TextField::SetFrame(const Rect& frame) {
  plate_->Place(frame);
  label_->position = frame.centre();
  Refresh();
}

void TextField::Refresh() {
  label_->SetText(editor_.text());
  // Long text is shrunk to fit, short text is never enlarged. With 400 between the margins, text
  // 799 wide gets 400 / 800 = 0.5. The added 1 keeps the divisor above zero when the text is
  // empty.
  label_->SetScale(std::min(1.0, (plate_->width() - 2 * kSideMargin) / (label_->width() + 1)));
  plate_->outline = focused_ ? label_->fill.first : look::kOtherButton.first;
  // Needs the label's new text and scale, as does the caret below.
  selection_->Place(label_->ScreenBounds());
  selection_->Show(focused_ && editor_.selected());
  caret_->Place(Rect::Around({ScreenXOf(editor_.caret()), label_->position.y},
                             {kCaretWidth, label_->height()}));
  caret_->Show(focused_);
}

double TextField::ScreenXOf(size_t index) const {
  const std::string before = editor_.text().substr(0, index);
  // The text is measured unscaled, so its width is scaled like the label: at 0.5, 120 units lie 60
  // from the left edge.
  return label_->ScreenBounds().left +
         stage().system_font().Measure(before, font_size_, Weight::kBold).x * label_->scale.x;
}

void TextField::PlaceCaretAt(double screen_x) {
  size_t low = 0;
  size_t high = text().size();
  // Halves the range until low and high are neighbouring characters. In "abcd", a touch just left
  // of offset 3 tries 2, then 3, and leaves 2 and 3, of which 3 is nearer. Taking at least the
  // character after low ensures progress where the midpoint is cut back to low.
  while (NextCharacter(text(), low) < high) {
    const size_t middle =
        std::max(NextCharacter(text(), low), CutUtf8(text(), (low + high) / 2).size());
    (ScreenXOf(middle) < screen_x ? low : high) = middle;
  }
  editor_.MoveCaret(screen_x - ScreenXOf(low) < ScreenXOf(high) - screen_x ? low : high);
  Refresh();
}

Keyboard::Keyboard(Stage& stage, Input& input) : stage_(stage), scope_(stage.loop()) {
  scope_.Listen(input.native_keys, [this](const Key& key) { return OnKey(key); });
  scope_.Listen(input.typed, [this](const std::string& text) {
    if (!focused_) return;
    focused_->editor_.Insert(text);
    focused_->Refresh();
  });
  scope_.EachFrame([this] { Update(); }, Phase::kEnd);
}

Handle<TextField> Keyboard::OpenField(Scope& scope, const FieldOptions& options) {
  const auto field = stage_.native_layer().Add<TextField>(options);
  entries_.push_back({field, scope.lifetime()});
  // On the caller's scope, so that touches stop counting as soon as it ends, even before Update
  // removes the field.
  scope.Listen(field->plate_->touched, [this, field](const Touch& touch) {
    if (touch.phase != TouchPhase::kBegan) return;
    field->PlaceCaretAt(touch.position.x);
    Focus(field);
  });
  return field;
}

void Keyboard::Focus(Handle<TextField> field) {
  // Focusing the same field again must not emit `ended`. An empty handle takes the focus away.
  if (field.get() == focused_.get()) return;
  const Handle<TextField> previous = std::exchange(focused_, field);
  for (const Handle<TextField>& changed : {previous, field}) {
    if (!changed) continue;
    changed->focused_ = changed.get() == field.get();
    changed->Refresh();
  }
  // Comes last, when both fields are up to date, so a listener may itself move the focus.
  if (previous) previous->ended.Emit();
}

Handle<TextField> Keyboard::current_field() const {
  if (focused_) return focused_;
  Handle<TextField> frontmost;
  for (const Entry& entry : entries_) {
    // With no focus, the shown field that was opened last wins.
    if (entry.field && entry.field->shown()) frontmost = entry.field;
  }
  return frontmost;
}

bool Keyboard::OnKey(const Key& key) {
  if (!focused_) return false;
  if (key.phase == KeyPhase::kUp) return true;
  if (key.name == "back") {
    Dismiss();
  } else if (key.name == "enter") {
    // Passes a copy, since a listener may change or remove the field.
    focused_->submitted.Emit(std::string(focused_->text()));
  } else if (focused_->editor_.Press(key.name)) {
    focused_->Refresh();
  }
  return true;
}

void Keyboard::Update() {
  for (const Entry& entry : entries_) {
    if (entry.owner.expired()) entry.field.Remove();
  }
  // Also forgets fields that were removed elsewhere.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.field; });
  if (focused_) {
    // Visible for the first 600 ms of each second.
    focused_->caret_->Show(std::fmod(stage_.loop().now(), kBlinkPeriodMs) < kBlinkPeriodMs * 0.6);
  }
}

}  // namespace platform
