// The floor of the window's figures: bare SDL, drawing the turning background and 91 letters.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <vector>

#include "window_report.h"

namespace {

void AddQuad(std::vector<SDL_Vertex>& vertices, SDL_FPoint centre, float side, float angle,
             float share_of_texture) {
  constexpr SDL_FPoint kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  for (const auto [u, v] : kCorners) {
    const float x = (u - 0.5F) * side;
    const float y = (v - 0.5F) * side;
    vertices.push_back({{centre.x + x * std::cos(angle) - y * std::sin(angle),
                         centre.y + x * std::sin(angle) + y * std::cos(angle)},
                        {255, 255, 255, 255},
                        {u * share_of_texture, v * share_of_texture}});
  }
}

}  // namespace

int main() {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window = SDL_CreateWindow("Floor", 0, 0, 640, 960, SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  const std::string resources = SDL_GetBasePath() + std::string("resources/");
  SDL_Texture* background = IMG_LoadTexture(renderer, (resources + "background6.jpg").c_str());
  SDL_Texture* letters = IMG_LoadTexture(renderer, (resources + "font_English.png").c_str());
  if (background == nullptr || letters == nullptr) return 1;

  float angle = 0;
  std::vector<SDL_Vertex> vertices;
  const auto draw = [&](SDL_Texture* texture) {
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
    vertices.clear();
  };
  const auto frame = [&] {
    angle += 0.002F;
    SDL_RenderClear(renderer);
    AddQuad(vertices, {320, 480}, 1280, angle, 1);
    draw(background);
    for (int row = 0; row < 13; ++row) {
      for (int column = 0; column < 7; ++column) {
        AddQuad(vertices, {50 + 90.0F * column, 50 + 70.0F * row}, 100, angle + row, 0.1F);
      }
    }
    draw(letters);
    SDL_RenderPresent(renderer);
  };

  frame();
  Report(0);
  ReportMillisecondsPerFrame(frame);
  ReportMegabytes("VmHWM:");
  return 0;
}
