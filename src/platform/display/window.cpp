/*
 * Opens the SDL window and its renderer on first need, and maps between the stage's units and
 * output pixels. Present and Capture call Open themselves, while PixelsPerUnit and ToContent use
 * the renderer directly and need an earlier Open. The viewport is computed afresh for each call,
 * so a resized window needs no update here.
 */
#include "platform/display/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/display/stage.h"

namespace platform {
namespace {

// Leaves room for the title bar, whose height is unknown before the window exists.
constexpr double kDesktopShare = 0.92;
constexpr int kMinimumSide = 200;

Viewport ViewportOn(Vec2 pixels, const Stage& stage) {
  return {pixels, stage.screen_pixels(), stage.size(), stage.scaling()};
}

// Only the proportions of the shape count when the desktop's bounds are known: a usable area of
// 1920 by 1080 gives room of 1766.4 by 993.6. If SDL cannot tell the bounds, the shape itself
// serves as the size.
Vec2 LargestFitting(Vec2 shape) {
  SDL_Rect desktop{};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return shape;
  const Rect room{0, 0, desktop.w * kDesktopShare, desktop.h * kDesktopShare};
  return LayContent(shape, room, ScalingMode::kLetterbox).size();
}

}  // namespace

void Window::Closer::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::StartVideo() const {
  if (options_.headless) {
    // The override priority beats an environment variable, and also keeps the ordinary hint for
    // x11 and kmsdrm below from replacing this driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  // Looking for a Wayland that is not there, its library would complain on standard error.
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
  }
  // Real touches arrive as themselves, and a click that raises the window counts.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (started && options_.headless) return;
  // With no display SDL falls back on drivers whose windows are never seen.
  const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
  if (!started || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    // SDL counts initialisations, so a start on an unseen driver is undone before the throw.
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(
        "there is no display: start the game from a desktop, or set DISPLAY to a running one");
  }
}

void Window::Open(const Stage& stage) {
  // The renderer is made after the window, so its presence shows that both exist.
  if (renderer_) return;
  StartVideo();
  const Vec2 size = options_.headless ? stage.size() : LargestFitting(stage.screen_pixels());
  window_.reset(
      SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)),
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    const std::string reason = SDL_GetError();
    // The deleter does not run for a null window, so the video subsystem is released here. The
    // error text was copied first because later SDL calls may change it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(fmt::format(
        "cannot open a window ({}): install an OpenGL driver, such as libgl1-mesa-dri", reason));
  }
  renderer_ = std::make_unique<Renderer>(window_.get(), !options_.headless);
  if (options_.headless) return;
  SDL_SetWindowMinimumSize(window_.get(), kMinimumSide, kMinimumSide);
  if (SDL_Surface* icon = IMG_Load(options_.icon.c_str())) {
    SDL_SetWindowIcon(window_.get(), icon);
    SDL_FreeSurface(icon);
  }
}

void Window::Present(const Stage& stage) {
  Open(stage);
  renderer_->Present(stage.Draw(), ViewportOn(renderer_->output_size(), stage));
  ++presented_;
}

Bitmap Window::Capture(const Stage& stage) {
  Open(stage);
  Vec2 pixels = stage.screen_pixels();
  if (!options_.headless) {
    const Rect screen = ViewportOn(renderer_->output_size(), stage).screen;
    // Fractions round up to whole pixels, so a screen 640.5 pixels wide gives a picture of 641.
    pixels = {std::ceil(screen.width), std::ceil(screen.height)};
  }
  return renderer_->Capture(stage.Draw(), Viewport(pixels, pixels, stage.size(), stage.scaling()),
                            pixels);
}

Vec2 Window::size() const {
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(window_.get(), &width, &height);
  return Vec2(width, height);
}

double Window::PixelsPerUnit(const Stage& stage) const {
  return ViewportOn(renderer_->output_size(), stage).to_pixels.x_axis.x;
}

Vec2 Window::ToContent(const Stage& stage, Vec2 fraction) const {
  const Vec2 pixels = renderer_->output_size();
  // The fraction becomes an output pixel first: (0.5, 0.5) of 1280 by 720 is (640, 360). The
  // inverse transform then takes it to content units.
  return ViewportOn(pixels, stage).to_pixels.Inverse()(fraction * pixels);
}

}  // namespace platform
