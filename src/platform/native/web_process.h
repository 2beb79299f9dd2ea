#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/native/web_channel.h"
#include "platform/storage/files.h"

namespace platform {

// The game's end of the web view's helper process, which shows one page at a time and ends when
// this object or the game does. Nothing here waits for it. Lengths are in the page's pixels.
class WebProcess {
 public:
  // What has happened to the open page since the last look.
  struct News {
    std::vector<bool> requests;  // For each one, whether it reports an error.
    std::optional<Bitmap> picture;
    bool crashed = false;
  };

  explicit WebProcess(const Path& program);
  WebProcess(const WebProcess&) = delete;
  WebProcess& operator=(const WebProcess&) = delete;
  ~WebProcess();

  // False if the program could not be started, or once Poll() has found that it has ended.
  bool running() const { return running_; }

  void Open(const std::string& address, int width, int height, double zoom);
  void Close();
  void Click(int x, int y);
  void Scroll(int x, int y, double dx, double dy);
  News Poll();

 private:
  void Send(WebMessage message);
  std::optional<Bitmap> ReadPicture(int width, int height) const;

  int socket_ = -1;
  int picture_file_ = -1;
  bool running_ = false;
  int32_t page_ = 0;
};

}  // namespace platform
