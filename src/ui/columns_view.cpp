/*
 * Lays out labels and values as two columns of text in a frame's scroll view. Both new texts and a
 * new layout of the frame run FitRows, which squeezes lines until the two sides of each row fit.
 * Show also reports the text's height to the frame, which Replace leaves alone.
 */
#include "ui/columns_view.h"

#include <algorithm>
#include <limits>

namespace quillomar {
namespace {

using platform::Align;

// The least space between a label and its value.
constexpr double kGap = 24;

Handle<BitmapText> AddColumn(ScreenFrame& frame, Language language, Align align) {
  const auto column = frame.scroll_view().content().Add<BitmapText>(
      CharsetName(Font::kText, language), "", platform::TextStyle{.align = align});
  // The right column is placed by its right edge, so its position is where its lines end.
  column->anchor = {align == Align::kLeft ? 0.0 : 1.0, 0};
  return column;
}

// Returns the width that the line has then. One column may be shorter than the other.
double Squeeze(BitmapText& column, size_t line, double width) {
  if (line >= column.line_count()) return 0;
  column.SqueezeLine(line, width);
  return column.LineWidth(line);
}

}  // namespace

ColumnsView::ColumnsView(Scope& scope, ScreenFrame& frame, const Screen& screen, Language language,
                         double top_in_buttons)
    : frame_(frame),
      screen_(screen),
      top_(top_in_buttons * screen.btnSize),
      left_(AddColumn(frame, language, Align::kLeft)),
      right_(AddColumn(frame, language, Align::kRight)) {
  scope.Listen(frame.laid_out, [this] {
    Measure();
    FitRows();
  });
}

void ColumnsView::Show(Columns columns) {
  Replace(std::move(columns));
  Measure();
}

void ColumnsView::Replace(Columns columns) {
  left_->SetText(std::move(columns.left));
  right_->SetText(std::move(columns.right));
  left_->SetTint(frame_.second_color());
  right_->SetTint(frame_.first_color());
  FitRows();
  frame_.scroll_view().Refit();
}

// The left column's height stands for both, as AddRow gives them the same number of lines.
void ColumnsView::Measure() { frame_.SetTextHeight(left_->height()); }

void ColumnsView::FitRows() {
  const double inset = screen_.portrait() ? screen_.btnSize / 8 : screen_.btnSize;
  frame_.ShadeText(std::max(0.0, inset - kGap));
  left_->position = {inset, top_};
  right_->position = {screen_.screenW - inset, top_};
  for (size_t row = 0; row < std::max(left_->line_count(), right_->line_count()); ++row) {
    // In portrait with screenW 320 and btnSize 40, the inset is 5 and the room 286.
    FitRow(row, screen_.screenW - 2 * inset - kGap);
  }
}

// Each side is sure of half the room, and gets whatever the other leaves.
void ColumnsView::FitRow(size_t row, double room) {
  // The label is first measured without a limit, as the value's share depends on it. With a room
  // of 400, a label of 100 leaves the value up to 300; a label of 300 leaves it 200, and if the
  // value needs only 150, the label gets 250.
  const double label = Squeeze(*left_, row, std::numeric_limits<double>::infinity());
  const double value = Squeeze(*right_, row, std::max(room / 2, room - label));
  Squeeze(*left_, row, room - value);
}

}  // namespace quillomar
