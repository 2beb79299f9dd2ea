#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "platform/native/web_channel.h"

namespace webview {

// One opening of the pop-up: a web view in a window that is never on the screen. It goes only to
// http and https addresses, and refuses whatever would need a window or a file of its own.
class Page {
 public:
  // Hears of requests and crashes, and of kPicture whenever the page looks different.
  using Listener = std::function<void(platform::WebMessage::Kind)>;

  Page(WebKitWebContext* context, const platform::WebMessage& opening, Listener listener);
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
  ~Page();

  void Click(int x, int y);
  void Scroll(int x, int y, double dx, double dy);
  void Paint(cairo_surface_t* target) const;

 private:
  void Connect();
  void Load(const std::string& address);
  bool DecidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
  void ShowFailure(const std::string& address, const char* reason);
  void SendButton(GdkEventType type, int x, int y);

  Listener listener_;
  GtkWidget* window_;
  WebKitWebView* view_;
  // Until then the view is blank, and the game has something better to show.
  bool has_content_ = false;
  bool loading_failure_notice_ = false;
};

}  // namespace webview
