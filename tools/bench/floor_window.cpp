// The floors of the window's figures: bare SDL, in a window of the game's size.
//
// Without an argument it draws the turning background and 91 letters as fast as it can. Given a
// screen's scene name, it draws only that screen's backgrounds, moving as the game moves them, 60
// times a second, tells on a line once it has settled, and runs until it is ended.

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "window_report.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr SDL_FPoint kCentre{kWidth / 2.0F, kHeight / 2.0F};
constexpr double kSettleSeconds = 3;

struct Quad {
  SDL_FPoint centre;
  SDL_FPoint size;
  float degrees = 0;
  // Both ends of a top-to-bottom gradient, alpha multiplied in. An alpha of 0 adds light.
  SDL_Color top{255, 255, 255, 255};
  SDL_Color bottom = top;
  float share_of_texture = 1;
};

SDL_Color Faded(float alpha, bool adds = false) {
  const auto byte = static_cast<Uint8>(std::lround(alpha * 255));
  return {byte, byte, byte, adds ? Uint8{0} : byte};
}

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    // As the game draws: the colours carry their alpha, and light is added with an alpha of 0.
    premultiplied_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_SetRenderDrawBlendMode(renderer_, premultiplied_);
  }

  SDL_Texture* Picture(const std::string& file) {
    SDL_Texture*& texture = pictures_[file];
    if (texture == nullptr) {
      const std::string resources = SDL_GetBasePath() + std::string("resources/");
      texture = IMG_LoadTexture(renderer_, (resources + file).c_str());
    }
    return texture;
  }

  // Opaque pictures replace what lies behind them.
  void Draw(const std::string& file, const Quad& quad, bool opaque = false) {
    SDL_Texture* texture = Picture(file);
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : premultiplied_);
    Add(quad);
    Flush(texture);
  }
  void Fill(const Quad& quad) {
    Add(quad);
    Flush(nullptr);
  }
  void Add(const Quad& quad) {
    constexpr SDL_FPoint kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    const float angle = quad.degrees * std::numbers::pi_v<float> / 180;
    for (const auto [u, v] : kCorners) {
      const float x = (u - 0.5F) * quad.size.x;
      const float y = (v - 0.5F) * quad.size.y;
      vertices_.push_back({{quad.centre.x + x * std::cos(angle) - y * std::sin(angle),
                            quad.centre.y + x * std::sin(angle) + y * std::cos(angle)},
                           v == 0 ? quad.top : quad.bottom,
                           {u * quad.share_of_texture, v * quad.share_of_texture}});
    }
  }
  void Flush(SDL_Texture* texture) {
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
    vertices_.clear();
  }

 private:
  SDL_Renderer* renderer_;
  SDL_BlendMode premultiplied_;
  std::map<std::string, SDL_Texture*> pictures_;
  std::vector<SDL_Vertex> vertices_;
};

using Backgrounds = std::function<void(Painter&, double seconds)>;

// The main menu's picture, and a copy of it that turns the other way and adds its light.
void MenuBackgrounds(Painter& painter, double seconds) {
  constexpr float kSide = 1600;
  const auto at = [](double x, double y, double reach) {
    return SDL_FPoint{kCentre.x + static_cast<float>(x * reach),
                      kCentre.y + static_cast<float>(y * reach)};
  };
  painter.Draw("bg1.jpg",
               {at(std::cos(seconds / 2), std::sin(seconds), 40),
                {kSide, kSide},
                static_cast<float>(std::sin(seconds * 0.01) * 360)},
               /*opaque=*/true);
  const SDL_Color glow = Faded(static_cast<float>(0.8 + std::sin(seconds) * 0.2), /*adds=*/true);
  painter.Draw("bg1.jpg", {at(std::sin(seconds / 2), std::cos(seconds), 50),
                           {kSide, kSide},
                           static_cast<float>(std::sin(seconds * 0.04) * 360),
                           glow,
                           glow});
}

// The framed screens': a gradient panel between two bars, under a faint turning spiral.
Backgrounds FrameBackgrounds(std::string spiral) {
  return [spiral = std::move(spiral)](Painter& painter, double seconds) {
    constexpr float kBar = 80;
    constexpr SDL_Color kTop{40, 110, 90, 255};
    constexpr SDL_Color kBottom{150, 30, 100, 255};
    painter.Add({kCentre, {kWidth, kHeight - 2 * kBar}, 0, kTop, kBottom});
    painter.Add({{kCentre.x, kBar / 2}, {kWidth, kBar}, 0, kTop});
    painter.Add({{kCentre.x, kHeight - kBar / 2}, {kWidth, kBar}, 0, kBottom});
    painter.Flush(nullptr);
    const SDL_Color faint =
        Faded(static_cast<float>(std::max(0.02, 0.1 + std::sin(seconds) * 0.1)));
    painter.Draw(
        spiral,
        {kCentre, {1280, 1280}, static_cast<float>(std::sin(seconds * 0.04) * 360), faint, faint});
  };
}

// The game screen's picture, which turns a tenth of a degree a frame.
void PlayBackgrounds(Painter& painter, double seconds) {
  painter.Draw("background1.jpg", {kCentre, {1280, 1280}, static_cast<float>(-6 * seconds)},
               /*opaque=*/true);
}

const std::map<std::string, Backgrounds>& ScreenBackgrounds() {
  static const std::map<std::string, Backgrounds> screens{
      {"mainmenu", MenuBackgrounds},
      {"helpscreen", FrameBackgrounds("bgSpiral.png")},
      {"statisticstoday", FrameBackgrounds("bgSpiral2.jpg")},
      {"play", PlayBackgrounds},
  };
  return screens;
}

// What the frame's figure is measured against: the turning background and 91 letters.
void FramesAsFastAsPossible(SDL_Renderer* renderer, Painter& painter) {
  constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  float angle = 0;
  const auto frame = [&] {
    angle += 0.002F;
    SDL_RenderClear(renderer);
    painter.Add({kCentre, {1280, 1280}, angle * kDegrees});
    painter.Flush(painter.Picture("background6.jpg"));
    for (int row = 0; row < 13; ++row) {
      for (int column = 0; column < 7; ++column) {
        painter.Add({{50 + 90.0F * column, 50 + 70.0F * row},
                     {100, 100},
                     (angle + static_cast<float>(row)) * kDegrees,
                     kWhite,
                     kWhite,
                     0.1F});
      }
    }
    painter.Flush(painter.Picture("font_English.png"));
    SDL_RenderPresent(renderer);
  };
  frame();
  Report(0);
  ReportMillisecondsPerFrame(frame);
  ReportMegabytes("VmHWM:");
}

void ScreenAtFrameRate(SDL_Renderer* renderer, Painter& painter, const Backgrounds& backgrounds) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / 60;
  const auto start = Clock::now();
  auto next = start;
  bool told = false;
  for (int64_t frame = 0;; ++frame) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) return;
    }
    const double seconds = static_cast<double>(frame) / 60;
    SDL_RenderClear(renderer);
    backgrounds(painter, seconds);
    SDL_RenderPresent(renderer);
    if (!told && seconds >= kSettleSeconds) {
      told = true;
      Report(0);
    }
    next += kFrame;
    std::this_thread::sleep_until(next);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever follows, such as the game's options, is not for the floor.
  const bool screen_given = argc > 1 && argv[1][0] != '-';
  const auto screen = screen_given ? ScreenBackgrounds().find(argv[1]) : ScreenBackgrounds().end();
  if (screen_given && screen == ScreenBackgrounds().end()) return 1;
  SDL_Init(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window = SDL_CreateWindow("Floor", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  Painter painter(renderer);
  if (painter.Picture("background6.jpg") == nullptr ||
      painter.Picture("font_English.png") == nullptr) {
    return 1;
  }
  if (screen == ScreenBackgrounds().end()) {
    FramesAsFastAsPossible(renderer, painter);
  } else {
    ScreenAtFrameRate(renderer, painter, screen->second);
  }
  return 0;
}
