/*
 * Runs one web page on behalf of the program at the other end of a socket. Receive turns incoming
 * messages into calls on the page, and Hear passes the page's news back. Pixels travel through a
 * separate descriptor, paced by two flags: a picture is written only when the page has changed and
 * the previous picture has been taken.
 */
#include "webview/browser.h"

#include <glib-unix.h>
#include <sys/socket.h>
#include <unistd.h>

namespace webview {
namespace {

using platform::WebMessage;
using Kind = WebMessage::Kind;

// WebKit gives up altogether when it is asked for its sandbox where the system allows none.
bool CanSandbox() {
  int status = 0;
  // A missing bwrap makes the shell end with a status other than 0, and so counts as no sandbox.
  return g_spawn_command_line_sync(
             "sh -c 'bwrap --unshare-all --ro-bind / / --proc /proc --dev /dev true 2>/dev/null'",
             nullptr, nullptr, &status, nullptr) &&
         status == 0;
}

WebKitWebContext* MakeContext() {
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  webkit_web_context_set_sandbox_enabled(context, CanSandbox());
  webkit_cookie_manager_set_accept_policy(webkit_web_context_get_cookie_manager(context),
                                          WEBKIT_COOKIE_POLICY_ACCEPT_NEVER);
  const auto cancel = [](WebKitWebContext*, WebKitDownload* download) {
    webkit_download_cancel(download);
  };
  // The plus turns the lambda into a plain function pointer, which G_CALLBACK can cast.
  g_signal_connect(context, "download-started", G_CALLBACK(+cancel), nullptr);
  return context;
}

}  // namespace

Browser::Browser() : context_(MakeContext()) {
  const auto receive = [](int, GIOCondition, gpointer browser) -> gboolean {
    static_cast<Browser*>(browser)->Receive();
    return G_SOURCE_CONTINUE;
  };
  // The watch holds a bare pointer, so this object must stay alive and in place while the main
  // loop runs.
  g_unix_fd_add(platform::kWebSocketDescriptor, G_IO_IN, receive, this);
}

void Browser::Receive() {
  WebMessage message{};
  // A short message or an error, which gives -1, is dropped here.
  if (recv(platform::kWebSocketDescriptor, &message, sizeof message, 0) != sizeof message) return;
  switch (message.kind) {
    case Kind::kOpen:
      opening_ = message;
      // picture_taken_ is left as it is, since a picture of the page before may still be waiting
      // to be taken.
      picture_changed_ = false;
      page_.emplace(context_, opening_, [this](Kind news) { Hear(news); });
      break;
    case Kind::kClose:
      page_.reset();
      break;
    case Kind::kClick:
      if (page_) page_->Click(message.x, message.y);
      break;
    case Kind::kScroll:
      if (page_) page_->Scroll(message.x, message.y, message.dx, message.dy);
      break;
    case Kind::kPictureTaken:
      picture_taken_ = true;
      SendPictureIfDue();
      break;
    default:
      break;
  }
}

void Browser::Hear(Kind news) {
  if (news == Kind::kPicture) {
    picture_changed_ = true;
    SendPictureIfDue();
  } else {
    Send(news);
  }
}

void Browser::Send(Kind news) const {
  const WebMessage message{news, opening_.page, opening_.x, opening_.y};
  send(platform::kWebSocketDescriptor, &message, sizeof message, MSG_NOSIGNAL);
}

void Browser::SendPictureIfDue() {
  if (!page_ || !picture_changed_ || !picture_taken_) return;
  cairo_surface_t* picture =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, opening_.x, opening_.y);
  page_->Paint(picture);
  // The stride is the bytes in a row: 800 by 600 pixels give 3200 * 600 = 1920000.
  const ssize_t size = cairo_image_surface_get_stride(picture) * opening_.y;
  if (pwrite(platform::kWebPictureDescriptor, cairo_image_surface_get_data(picture), size, 0) ==
      size) {
    // Only a complete write clears the flags, so after a failed one the next change or taken
    // message tries again.
    picture_changed_ = picture_taken_ = false;
    Send(Kind::kPicture);
  }
  cairo_surface_destroy(picture);
}

}  // namespace webview
