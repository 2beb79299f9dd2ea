#pragma once

#include <memory>
#include <string>

#include "platform/display/renderer.h"

namespace platform {

class Stage;

// The desktop window, or for a headless run a surface that nobody sees. Neither exists until it
// is first needed. Whatever opens one throws std::runtime_error, with advice for the user, if
// there is no display or no accelerated renderer.
class Window {
 public:
  struct Options {
    std::string title;
    Path icon;
    bool headless = false;
  };

  explicit Window(Options options) : options_(std::move(options)) {}

  // As large as fits the desktop, in the shape of the stage's screen.
  void Open(const Stage& stage);
  void Present(const Stage& stage);
  // The device's screen at full resolution: the window's, or the device's own when headless.
  Bitmap Capture(const Stage& stage);

  // In the desktop's units, which on a dense display are larger than pixels.
  Vec2 size() const;
  // From a point given in fractions of the window.
  Vec2 ToContent(const Stage& stage, Vec2 fraction) const;
  // How many of the open window's pixels a content unit is wide.
  double PixelsPerUnit(const Stage& stage) const;
  // 0 until the window is open.
  int max_texture_side() const { return renderer_ ? renderer_->max_texture_side() : 0; }
  // How many pictures have been shown.
  int64_t presented() const { return presented_; }

 private:
  struct Closer {
    void operator()(SDL_Window* window) const;
  };

  void StartVideo() const;

  Options options_;
  std::unique_ptr<SDL_Window, Closer> window_;
  std::unique_ptr<Renderer> renderer_;
  int64_t presented_ = 0;
};

}  // namespace platform
