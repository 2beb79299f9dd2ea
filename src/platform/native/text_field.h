#pragma once

#include <string>
#include <vector>

#include "platform/display/shapes.h"
#include "platform/input/input.h"
#include "platform/loop/scope.h"
#include "platform/native/line_editor.h"
#include "platform/text/system_text.h"

namespace platform {

struct FieldOptions {
  Rect frame;
  std::string text;
  double font_size = 0;
  Color color;
};

// A single-line field over the scene, opened by Keyboard. Its text is centred, and shrinks to fit.
class TextField : public Group {
 public:
  TextField(Stage& stage, const FieldOptions& options);

  // Enter was pressed. The field keeps the focus until the keyboard is dismissed.
  Signal<void(const std::string& text)> submitted;
  // It has lost the focus.
  Signal<void()> ended;

  const std::string& text() const { return editor_.text(); }
  void SetFrame(const Rect& frame);

 private:
  friend class Keyboard;

  void Refresh();
  void PlaceCaretAt(double screen_x);
  double ScreenXOf(size_t index) const;

  LineEditor editor_;
  double font_size_;
  bool focused_ = false;
  Handle<Rectangle> plate_;
  Handle<Rectangle> selection_;
  Handle<SystemText> label_;
  Handle<Rectangle> caret_;
};

// Opens text fields, and gives what is typed to the one that has the focus. A tap on a field
// gives it the focus; the back key takes it away.
class Keyboard {
 public:
  Keyboard(Stage& stage, Input& input);

  // The field stays until it is removed or `scope` ends.
  Handle<TextField> OpenField(Scope& scope, const FieldOptions& options);

  void Focus(Handle<TextField> field);
  void Dismiss() { Focus({}); }

  // The field with the focus, or else the frontmost one shown.
  Handle<TextField> current_field() const;

 private:
  struct Entry {
    Handle<TextField> field;
    Lifetime owner;
  };

  bool OnKey(const Key& key);
  void Update();

  Stage& stage_;
  std::vector<Entry> entries_;
  Handle<TextField> focused_;
  Scope scope_;
};

}  // namespace platform
