#pragma once

#include "core/letter_code.h"
#include "ui/columns.h"
#include "ui/screen_frame.h"

namespace quillomar {

// Labels at the left and values at the right of a frame's scroll view, in the frame's colours. A
// row that is too long is drawn narrower rather than wrapped, so its two halves stay side by side.
class ColumnsView {
 public:
  // The columns begin `top_in_buttons` below the top of the scrolled content.
  ColumnsView(Scope& scope, ScreenFrame& frame, const Screen& screen, Language language,
              double top_in_buttons);
  ColumnsView(const ColumnsView&) = delete;
  ColumnsView& operator=(const ColumnsView&) = delete;

  // Sizes the frame's spacer for the new columns.
  void Show(Columns columns);
  // Leaves the spacer as the last layout made it, for the columns it held then. The scroll view
  // still reaches the last row.
  void Replace(Columns columns);

 private:
  void Measure();
  void FitRows();
  void FitRow(size_t row, double room);

  ScreenFrame& frame_;
  const Screen& screen_;
  double top_;
  Handle<BitmapText> left_;
  Handle<BitmapText> right_;
};

}  // namespace quillomar
