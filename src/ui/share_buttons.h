#pragma once

#include <functional>
#include <string>

#include "core/shared.h"
#include "ui/screen_frame.h"
#include "ui/share.h"

namespace quillomar {

// What a framed screen sends along with its picture.
struct ShareContent {
  std::string picture_title;
  std::string mail_title;
  // HTML.
  std::string mail_note;
  FacebookPost facebook;
};

// A framed screen's Facebook and e-mail buttons, which start hidden. A tap takes a picture of the
// screen without its buttons, and sends it.
class ShareButtons {
 public:
  // `content` is asked at the moment of the picture.
  ShareButtons(Shared& shared, Scope& scope, ScreenFrame& frame, Pulse::Motion motion,
               std::function<ShareContent()> content);
  ShareButtons(const ShareButtons&) = delete;
  ShareButtons& operator=(const ShareButtons&) = delete;

  // The Facebook button shows only while Facebook is in use.
  void Show();
  void Hide();

 private:
  enum class Way { kFacebook, kMail };

  void OnTap(Way way);
  void Share(Way way);

  Shared& shared_;
  Scope& scope_;
  ScreenFrame& frame_;
  std::function<ShareContent()> content_;
  Handle<Image> picFacebook;
  Handle<Image> picEmail;
};

}  // namespace quillomar
