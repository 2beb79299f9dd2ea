/*
 * Turns a draw list in content units into SDL geometry calls, on the window or on a texture that
 * is read back. A frame uploads the textures still missing, clears the surface, works out from
 * front to back which pieces of each batch can be seen, then draws the batches in list order
 * within those pieces. Draw leaves the current batch in vertices_, in pixels, and DrawBatch reads
 * it there to choose a texture copy and split the batch into runs. Uploads must come first, since
 * the later steps read the opaque_ and levels_ that they set.
 */
#include "platform/display/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <stdexcept>

#include "platform/display/texture.h"

namespace platform {
namespace {

using Vertex = DrawList::Vertex;
// DrawBatch passes these vertices to SDL by a cast, so one must take up exactly the space of the
// other.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));

// Gives source + target * (1 - source alpha), so colours must already be multiplied by their
// alpha.
SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Rect WholePixels(const Rect& rect) {
  const auto round = [](double value) { return static_cast<int>(std::lround(value)); };
  return {round(rect.left), round(rect.top), round(rect.right()) - round(rect.left),
          round(rect.bottom()) - round(rect.top)};
}

// Linear filtering shimmers beyond two texels to the pixel. The batch's largest triangle decides,
// so that nothing in it is blurred.
size_t ChooseLevel(std::span<const Vertex> vertices, Vec2 texels, size_t levels) {
  double pixels_per_texel = 0;  // By area.
  for (size_t i = 0; levels > 1 && i + 2 < vertices.size(); i += 3) {
    const Vertex &a = vertices[i], &b = vertices[i + 1], &c = vertices[i + 2];
    const double drawn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Both products are twice a triangle's area, so the doubling cancels out in the ratio.
    const double read = (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
    // A triangle that takes its colour from a single point or line of the texture has no scale,
    // and would divide by zero.
    if (read == 0) continue;
    pixels_per_texel = std::max(pixels_per_texel, std::abs(drawn / (read * texels.x * texels.y)));
  }
  constexpr double kShimmers = 1 / (2.1 * 2.1);
  size_t level = 0;
  // Each level has a quarter of the texels of the one before. Drawn at 0.3 of its size, a picture
  // has 0.09 pixels to the texel, below the limit of about 0.227; level 1 brings that to 0.36 and
  // is chosen.
  for (; level + 1 < levels && pixels_per_texel < kShimmers; ++level) pixels_per_texel *= 4;
  return level;
}

// Opaque rectangles smaller than this are not worth drawing the batches behind them in pieces.
constexpr int kSmallestCover = 64 * 64;
constexpr size_t kMostCovers = 8;
// Not a strict limit: cutting stops once a batch is in more pieces than this, and it is then drawn
// in places that are hidden anyway.
constexpr size_t kMostPieces = 8;

int Area(const SDL_Rect& rect) { return rect.w * rect.h; }

// The whole pixels that lie inside a rectangle.
SDL_Rect InnerPixels(const Rect& rect) {
  // Rounds inwards, since a pixel covered only in part still shows what is behind it: 0.2 to 10.8
  // gives 1 to 10. A rectangle too thin to hold a pixel comes out with no width, not a negative
  // one.
  const int left = static_cast<int>(std::ceil(rect.left));
  const int top = static_cast<int>(std::ceil(rect.top));
  return {left, top, std::max(0, static_cast<int>(std::floor(rect.right())) - left),
          std::max(0, static_cast<int>(std::floor(rect.bottom())) - top)};
}

// The whole pixels that a rectangle touches.
SDL_Rect OuterPixels(const Rect& rect) {
  const int left = static_cast<int>(std::floor(rect.left));
  const int top = static_cast<int>(std::floor(rect.top));
  return {left, top, static_cast<int>(std::ceil(rect.right())) - left,
          static_cast<int>(std::ceil(rect.bottom())) - top};
}

// What is left of the pieces once `cover` is taken away.
void Subtract(std::vector<SDL_Rect>& pieces, const SDL_Rect& cover) {
  const auto rect = [](const SDL_Rect& pixels) {
    return Rect{static_cast<double>(pixels.x), static_cast<double>(pixels.y),
                static_cast<double>(pixels.w), static_cast<double>(pixels.h)};
  };
  std::vector<SDL_Rect> left;
  for (const SDL_Rect& piece : pieces) {
    for (const Rect& area : rect(piece).Outside(rect(cover))) {
      left.push_back({static_cast<int>(area.left), static_cast<int>(area.top),
                      static_cast<int>(area.width), static_cast<int>(area.height)});
    }
  }
  pieces = std::move(left);
}

}  // namespace

// Lays out twice: the screen's shape within the surface, then the content within that screen. The
// two axes are scaled separately, and content_size must not be 0 on either.
Viewport::Viewport(Vec2 surface_pixels, Vec2 screen_shape, Vec2 content_size, ScalingMode mode)
    : screen(LayContent(screen_shape, {0, 0, surface_pixels.x, surface_pixels.y},
                        ScalingMode::kLetterbox)) {
  const Rect content = LayContent(content_size, screen, mode);
  to_pixels = Transform::Of(content.origin(), 0,
                            {content.width / content_size.x, content.height / content_size.y});
}

Renderer::Renderer(SDL_Window* window, bool vertical_sync)
    : renderer_(SDL_CreateRenderer(
          window, -1, SDL_RENDERER_ACCELERATED | (vertical_sync ? SDL_RENDERER_PRESENTVSYNC : 0))) {
  SDL_RendererInfo info{};
  // SDL's software renderer is far too slow for the game, and crashes on large turned pictures.
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 ||
      (info.flags & SDL_RENDERER_ACCELERATED) == 0) {
    // The destructor does not run when a constructor throws, so the renderer is destroyed here.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    throw std::runtime_error(
        "there is no accelerated renderer: install an OpenGL driver, such as libgl1-mesa-dri");
  }
  // The smaller limit serves for both sides, as Texture::Upload holds a picture's longer side to
  // one number.
  max_texture_side_ = std::min(info.max_texture_width, info.max_texture_height);
}

// SDL frees a renderer's textures along with it, so every Texture uploaded through it must be gone
// by now.
Renderer::~Renderer() { SDL_DestroyRenderer(renderer_); }

Vec2 Renderer::output_size() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // Never less than 1 by 1, even if the query fails and leaves zeros.
  return Vec2(std::max(width, 1), std::max(height, 1));
}

void Renderer::Present(const DrawList& list, const Viewport& viewport) {
  Draw(list, viewport);
  SDL_RenderPresent(renderer_);
}

Bitmap Renderer::Capture(const DrawList& list, const Viewport& viewport, Vec2 pixels) {
  Bitmap picture{static_cast<int>(pixels.x), static_cast<int>(pixels.y)};
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGRA32,
                                          SDL_TEXTUREACCESS_TARGET, picture.width, picture.height);
  // The caller gets an empty bitmap when the target cannot be made.
  if (target == nullptr) return {};
  picture.pixels.resize(picture.width * picture.height);
  // Draw works on whichever target is set, so this one must stay set until the pixels are read,
  // and be unset before the window is drawn again.
  SDL_SetRenderTarget(renderer_, target);
  Draw(list, viewport);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_BGRA32, picture.pixels.data(),
                       picture.width * 4);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(target);
  return picture;
}

void Renderer::Draw(const DrawList& list, const Viewport& viewport) {
  // Uploading in the middle of a frame would make the renderer finish all that came before.
  for (const DrawList::Batch& batch : list.batches()) {
    // uploaded_ is set even when a picture cannot be had, so a failure is not tried again each
    // frame.
    if (batch.texture && !batch.texture->uploaded_) {
      batch.texture->Upload(renderer_, max_texture_side_);
    }
  }
  // DrawBatch leaves the last piece it drew set as the clip.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const std::vector<std::vector<SDL_Rect>> shown = ShownPieces(list, viewport);
  for (size_t i = 0; i < list.batches().size(); ++i) {
    if (shown[i].empty()) continue;
    const DrawList::Batch& batch = list.batches()[i];
    // A copy is moved to pixels, so the list stays in content units and can be drawn again through
    // another viewport.
    vertices_.assign(&list.vertices()[batch.first], &list.vertices()[batch.first] + batch.count);
    for (Vertex& vertex : vertices_) {
      const Vec2 at = viewport.to_pixels({vertex.x, vertex.y});
      vertex.x = static_cast<float>(at.x);
      vertex.y = static_cast<float>(at.y);
    }
    DrawBatch(batch, shown[i]);
  }
}

std::vector<std::vector<SDL_Rect>> Renderer::ShownPieces(const DrawList& list,
                                                         const Viewport& viewport) const {
  const std::vector<DrawList::Batch>& batches = list.batches();
  std::vector<std::vector<SDL_Rect>> shown(batches.size());
  // From the front: each batch is drawn where none of those in front of it covers it.
  std::vector<SDL_Rect> covers;
  // Walked backwards in step with the batches, which relies on the covers being listed in the
  // order of their batches.
  auto cover = list.covers().rbegin();
  for (size_t i = batches.size(); i-- > 0;) {
    const DrawList::Batch& batch = batches[i];
    std::vector<SDL_Rect>& pieces = shown[i];
    // Pixels beyond the batch's reach would only show clear parts of its texture.
    const SDL_Rect clip =
        WholePixels(viewport.to_pixels.Bounds(batch.clip).Intersection(viewport.screen));
    const SDL_Rect reach = OuterPixels(viewport.to_pixels.Bounds(batch.reach));
    SDL_Rect seen{};
    // Without an overlap the batch keeps no pieces, and Draw skips it.
    if (SDL_IntersectRect(&clip, &reach, &seen)) pieces.push_back(seen);
    for (const SDL_Rect& in_front : covers) {
      if (pieces.size() > kMostPieces) break;
      Subtract(pieces, in_front);
    }
    std::erase_if(pieces, [](const SDL_Rect& piece) { return piece.w <= 0 || piece.h <= 0; });
    const bool opaque = !batch.texture || batch.texture->opaque_;
    // A batch's covers are added only after its own pieces are cut, so it never hides itself. If
    // batch 1 covers the top half of a 200 by 200 area, batch 0 behind it is drawn only in the
    // lower 200 by 100.
    for (; cover != list.covers().rend() && cover->batch == i; ++cover) {
      const SDL_Rect pixels = InnerPixels(viewport.to_pixels.Bounds(cover->area));
      if (!opaque || Area(pixels) < kSmallestCover) continue;
      covers.push_back(pixels);
      // Largest first, so that the one dropped is the smallest. Losing a cover costs drawing time
      // but does not change the picture.
      std::ranges::sort(covers, std::greater(), Area);
      if (covers.size() > kMostCovers) covers.pop_back();
    }
  }
  return shown;
}

void Renderer::DrawBatch(const DrawList::Batch& batch, const std::vector<SDL_Rect>& pieces) {
  SDL_Texture* level = nullptr;
  bool covering = true;
  if (Texture* texture = batch.texture.get()) {
    // The upload failed, so there is nothing to draw.
    if (texture->levels_.empty()) return;
    level = texture->levels_[ChooseLevel(vertices_, texture->size(), texture->levels_.size())];
    covering = texture->opaque_;
  }
  // Blending what covers all behind it would only cost time, so the triangles are drawn in runs of
  // those that do and those that do not.
  const auto solid = [covering](const Vertex* triangle) {
    return covering && std::all_of(triangle, triangle + 3,
                                   [](const Vertex& vertex) { return vertex.color[3] == 255; });
  };
  runs_.clear();
  // Runs keep the order of the triangles, since later ones may lie over earlier ones. Two solid
  // triangles and then a translucent one give the runs {0, 6, true} and {6, 3, false}.
  for (size_t start = 0; start + 2 < vertices_.size();) {
    const bool run_solid = solid(&vertices_[start]);
    size_t end = start + 3;
    while (end + 2 < vertices_.size() && solid(&vertices_[end]) == run_solid) end += 3;
    runs_.push_back({start, end - start, run_solid});
    start = end;
  }
  // No pixel lies in two pieces, so each run can be drawn in all of them before the next.
  for (const Run& run : runs_) {
    const SDL_BlendMode blend = run.solid ? SDL_BLENDMODE_NONE : PremultipliedBlend();
    // SDL_RenderGeometry takes the blend mode from the texture if there is one, and otherwise from
    // the renderer.
    if (level != nullptr) {
      SDL_SetTextureBlendMode(level, blend);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    for (const SDL_Rect& piece : pieces) {
      SDL_RenderSetClipRect(renderer_, &piece);
      SDL_RenderGeometry(renderer_, level,
                         reinterpret_cast<const SDL_Vertex*>(&vertices_[run.first]),
                         static_cast<int>(run.count), nullptr, 0);
    }
  }
}

}  // namespace platform
