#pragma once

#include "platform/display/bitmap.h"
#include "platform/display/display_profile.h"
#include "platform/display/draw_list.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// Maps content units to the pixels of a surface that shows the device's screen whole.
struct Viewport {
  Viewport(Vec2 surface_pixels, Vec2 screen_shape, Vec2 content_size, ScalingMode mode);

  Rect screen;
  Transform to_pixels;
};

// Puts draw lists on a window's pixels.
class Renderer {
 public:
  // Throws std::runtime_error when the window can have no accelerated renderer.
  Renderer(SDL_Window* window, bool vertical_sync);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  Vec2 output_size() const;
  int max_texture_side() const { return max_texture_side_; }

  void Present(const DrawList& list, const Viewport& viewport);
  // Draws off the screen, into a picture of the given size.
  Bitmap Capture(const DrawList& list, const Viewport& viewport, Vec2 pixels);

 private:
  // Triangles of a batch that are drawn alike, with blending or without.
  struct Run {
    size_t first;
    size_t count;
    bool solid;
  };

  void Draw(const DrawList& list, const Viewport& viewport);
  // For each batch, the pieces of the surface in which it is seen, in pixels, none over another.
  // Where an opaque batch covers one behind it, that one need not be drawn.
  std::vector<std::vector<SDL_Rect>> ShownPieces(const DrawList& list,
                                                 const Viewport& viewport) const;
  // Draws the batch within each of the pieces.
  void DrawBatch(const DrawList::Batch& batch, const std::vector<SDL_Rect>& pieces);

  SDL_Renderer* renderer_;
  int max_texture_side_ = 0;
  // The batch being drawn, in pixels, and its runs. Kept to save allocating them every frame.
  std::vector<DrawList::Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace platform
