#pragma once

#include <limits>
#include <string>

#include "core/platform_names.h"
#include "platform/text/system_text.h"

namespace quillomar {

// A line in the system font over a black copy of itself, centred on the group's position. It has a
// rim that contrasts with its fill, and so can be read on any background. It starts white.
class ShadowedText : public Group {
 public:
  // The shadow stands `drop` to the right of the text and as far below it.
  ShadowedText(platform::Stage& stage, const std::string& text, double font_size, double drop);

  void SetText(const std::string& text);
  void SetFill(const Fill& fill);
  // A wider text shrinks to this.
  void SetMaxWidth(double width);

  Vec2 size() const override { return face_->size() * face_->scale; }

 private:
  void Fit();

  // The shadow is drawn with it.
  Handle<SystemText> face_;
  double drop_;
  double max_width_ = std::numeric_limits<double>::infinity();
};

}  // namespace quillomar
