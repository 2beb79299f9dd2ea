#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/display/geometry.h"
#include "platform/storage/resources.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// A picture for the renderer. Its pixels are only produced when it is first drawn, so a run that
// draws nothing decodes nothing. It must not outlive the renderer that drew it.
class Texture {
 public:
  using Source = std::function<Bitmap()>;
  // Makes a smaller copy from the one twice its size. `level` is 1 for the copy at half the size.
  // Without one, each copy is made by halving the last.
  using Shrink = std::function<Bitmap(const Bitmap& larger, int level)>;

  // A picture that is not opaque is uploaded at this many sizes, each half the one before.
  static constexpr int kLevels = 3;

  explicit Texture(Source source, Shrink shrink = {})
      : source_(std::move(source)), shrink_(std::move(shrink)) {}
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  // In pixels; 0 by 0 for a picture that cannot be had.
  Vec2 size();
  // The part of `source`, both in fractions of the picture, from which filtering can draw
  // anything: beyond it the picture is clear. Until the picture is first drawn it is the whole.
  Rect InkWithin(const Rect& source);
  size_t uploaded_bytes() const { return uploaded_bytes_; }

 private:
  friend class Renderer;

  void Upload(SDL_Renderer* renderer, int max_side);

  Source source_;
  Shrink shrink_;
  std::optional<Vec2> size_;
  bool uploaded_ = false;
  bool opaque_ = false;
  // Of the picture as uploaded, row by row; none for one that is opaque or not yet drawn.
  std::vector<std::pair<int, int>> ink_in_rows_;
  int ink_width_ = 0;
  // The ink within each source, by its edges, since pictures are drawn from the same sources frame
  // after frame.
  std::map<std::array<double, 4>, Rect> ink_within_;
  size_t uploaded_bytes_ = 0;
  // The picture, and smaller copies for drawing it at less than half its size.
  std::vector<SDL_Texture*> levels_;
};

// Shares the textures of picture files.
class TextureCache {
 public:
  explicit TextureCache(Resources& resources) : resources_(resources) {}

  std::shared_ptr<Texture> Get(const std::string& file);
  // The fill's glyphs stacked over their rims, as StackOverRim lays them out.
  std::shared_ptr<Texture> GetWithRim(const std::string& fill_file, const std::string& rim_file);

  // Drops the textures that nothing holds any more.
  void ReleaseUnused();
  size_t uploaded_bytes() const;

 private:
  Resources& resources_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace platform
