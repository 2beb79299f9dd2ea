#pragma once

#include <string_view>

#include "core/device_profiles.h"
#include "core/platform_names.h"

namespace quillomar {

inline constexpr int kHelpPages = 6;

// Which page and which of the captions are on show. Both count from 1.
class HelpPosition {
 public:
  int page() const { return page_; }
  int caption() const { return caption_; }

  // Goes round the page's captions. The welcome is not among them, and so is shown only once.
  void NextCaption();
  // Stays within the book, and moves on to the next caption of the page that it ends at.
  void TurnPages(int pages);

 private:
  int page_ = 1;
  int caption_ = 1;
};

// Tells when the buttons' pulse has just passed its peak.
class CaptionBeat {
 public:
  // To be asked once a frame.
  bool Strikes(double pulse_scale);

 private:
  bool peak_seen_ = false;
};

// Of the page's picture, which lies in the middle of the screen.
Vec2 HelpPageSize(const Screen& screen);
double HelpPageScale(const Screen& screen);

std::string_view CaptionText(int caption);
// Where on the screen the page shows the thing that the caption explains.
Vec2 PointerPosition(int caption, const Screen& screen);

}  // namespace quillomar
