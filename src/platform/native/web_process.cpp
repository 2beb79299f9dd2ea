/*
 * Starts the helper with one end of a socket pair and a memory file, then trades fixed-size
 * messages with it without blocking. Each opening and closing raises page_, which Send() stamps on
 * what goes out and Poll() compares with what comes in. A failure on either side shows up as
 * running_ turning false, after which nothing more is sent or read.
 */
#include "platform/native/web_process.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

using Kind = WebMessage::Kind;

// A helper that never stops talking must not hold a frame up.
constexpr int kMaxMessagesAPoll = 32;

}  // namespace

WebProcess::WebProcess(const Path& program) : picture_file_(memfd_create("page", MFD_CLOEXEC)) {
  int ends[2];
  if (picture_file_ < 0 || socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return;
  socket_ = ends[0];
  // The order has to match kWebSocketDescriptor and kWebPictureDescriptor.
  running_ = Launch({program}, {ends[1], picture_file_});
  // If this copy stayed open, recv() would not report the end of the connection when the helper
  // exits.
  close(ends[1]);
}

WebProcess::~WebProcess() {
  if (socket_ >= 0) close(socket_);
  if (picture_file_ >= 0) close(picture_file_);
}

void WebProcess::Open(const std::string& address, int width, int height, double zoom) {
  WebMessage message{
      .kind = Kind::kOpen, .x = width, .y = height, .zoom = static_cast<float>(zoom)};
  // One that does not fit goes as no address, which fails, and not cut short as another one.
  if (address.size() < message.address.size()) address.copy(message.address.data(), address.size());
  ++page_;
  Send(message);
}

void WebProcess::Close() {
  ++page_;
  Send({Kind::kClose});
}

void WebProcess::Click(int x, int y) { Send({.kind = Kind::kClick, .x = x, .y = y}); }

void WebProcess::Scroll(int x, int y, double dx, double dy) {
  Send({Kind::kScroll, page_, x, y, static_cast<float>(dx), static_cast<float>(dy)});
}

WebProcess::News WebProcess::Poll() {
  News news;
  for (int i = 0; running_ && i < kMaxMessagesAPoll; ++i) {
    WebMessage message{};
    const ssize_t size = recv(socket_, &message, sizeof message, MSG_DONTWAIT);
    if (size < 0 && (errno == EAGAIN || errno == EINTR)) break;
    // A closed connection gives size 0, which ends the run just as an error or a short packet
    // does.
    running_ = size == sizeof message;
    const bool current = running_ && message.page == page_;
    if (message.kind == Kind::kPicture) {
      if (current) news.picture = ReadPicture(message.x, message.y);
      // Sent for an outdated page too, since the helper leaves the file alone until it hears this,
      // and only after the read, since the picture may change from then on.
      Send({Kind::kPictureTaken});
    } else if (current && message.kind == Kind::kCrashed) {
      news.crashed = true;
    } else if (current) {
      news.requests.push_back(message.kind == Kind::kRequestFailed);
    }
  }
  return news;
}

void WebProcess::Send(WebMessage message) {
  message.page = page_;
  // MSG_NOSIGNAL turns a write to a helper that has gone into an error instead of a SIGPIPE.
  if (!running_ || send(socket_, &message, sizeof message, MSG_DONTWAIT | MSG_NOSIGNAL) >= 0)
    return;
  // A helper that has fallen this far behind can do without input, but not without the rest.
  running_ = message.kind == Kind::kClick || message.kind == Kind::kScroll;
}

std::optional<Bitmap> WebProcess::ReadPicture(int width, int height) const {
  // These bounds also keep the product below within an int: 4096 * 4096 is 16,777,216.
  if (width <= 0 || height <= 0 || width > kMaxWebPagePixels || height > kMaxWebPagePixels) {
    return std::nullopt;
  }
  Bitmap picture{width, height, std::vector<Bitmap::Pixel>(width * height)};
  const ssize_t size = std::ssize(picture.pixels) * sizeof(Bitmap::Pixel);
  if (pread(picture_file_, picture.pixels.data(), size, 0) != size) return std::nullopt;
  return picture;
}

}  // namespace platform
