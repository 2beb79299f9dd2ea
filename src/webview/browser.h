#pragma once

#include <webkit2/webkit2.h>

#include <optional>

#include "platform/native/web_channel.h"
#include "webview/page.h"

namespace webview {

// Does what the game asks over the channel, from GTK's main loop, and sends it the open page's
// picture as fast as it takes them. It keeps nothing on disk and accepts no cookies.
class Browser {
 public:
  Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

 private:
  void Receive();
  void Hear(platform::WebMessage::Kind news);
  void Send(platform::WebMessage::Kind news) const;
  void SendPictureIfDue();

  WebKitWebContext* context_;
  platform::WebMessage opening_{};
  std::optional<Page> page_;
  bool picture_changed_ = false;
  bool picture_taken_ = true;
};

}  // namespace webview
