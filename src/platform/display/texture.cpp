/*
 * Decodes pictures on demand, uploads them at one or more sizes and shares them by file name.
 * Upload records what later calls depend on: the size, the opacity, the inked span of each row and
 * the level textures. From those spans InkWithin narrows a source to the part that can show. The
 * cache holds a reference of its own to each texture, so they stay until ReleaseUnused is called.
 */
#include "platform/display/texture.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {

// Filtering the smallest copy reaches two of its pixels, and so this many of the picture's.
constexpr int kFilterReach = 2 << (Texture::kLevels - 1);

// Sources beyond this many are forgotten, since some, such as those of moving bands, are new each
// frame.
constexpr size_t kMostSources = 1024;

Bitmap LoadOrEmpty(const Path& path) { return Bitmap::Load(path).value_or(Bitmap{}); }

}  // namespace

Texture::~Texture() {
  for (SDL_Texture* level : levels_) SDL_DestroyTexture(level);
}

Vec2 Texture::size() {
  if (!size_) {
    // Decodes the whole picture for its size alone; a later upload decodes it again.
    const Bitmap bitmap = source_();
    size_ = Vec2(bitmap.width, bitmap.height);
  }
  return *size_;
}

void Texture::Upload(SDL_Renderer* renderer, int max_side) {
  uploaded_ = true;
  Bitmap bitmap = source_();
  size_ = Vec2(bitmap.width, bitmap.height);
  if (bitmap.pixels.empty()) return;
  while (std::max(bitmap.width, bitmap.height) > max_side) bitmap = bitmap.Halved();
  const bool opaque = bitmap.IsOpaque();
  if (!opaque) {
    ink_in_rows_ = bitmap.InkInRows();
    ink_width_ = bitmap.width;
  }
  // Opaque pictures are the large backgrounds, which are never drawn small for long.
  for (int level = 0; level < (opaque ? 1 : kLevels); ++level) {
    if (level > 0) bitmap = shrink_ ? shrink_(bitmap, level) : bitmap.Halved();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGRA32,
                                             SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    // The levels made so far still serve, as the renderer chooses only among those in levels_.
    if (texture == nullptr) break;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
    levels_.push_back(texture);
    uploaded_bytes_ += bitmap.pixels.size() * sizeof(Bitmap::Pixel);
  }
  // A picture that could not be made is never drawn, and so hides nothing behind it.
  opaque_ = opaque && !levels_.empty();
}

Rect Texture::InkWithin(const Rect& source) {
  // Not remembered, since the answer may change once the picture is uploaded.
  if (ink_in_rows_.empty()) return source;
  if (ink_within_.size() >= kMostSources) ink_within_.clear();
  const auto [found, added] =
      ink_within_.try_emplace({source.left, source.top, source.width, source.height});
  if (!added) return found->second;
  const auto rows = static_cast<int>(ink_in_rows_.size());
  // Filtering near its edges draws on pixels beyond the source too.
  const auto row_at = [rows](double share, int widen) {
    return std::clamp(static_cast<int>(std::floor(share * rows)) + widen, 0, rows);
  };
  // With 100 rows and a source from 0.25 to 0.5, rows 17 to 58 are searched: 8 more on either
  // side, and `end` is one past the last.
  const int first = row_at(source.top, -kFilterReach);
  const int end = row_at(source.bottom(), kFilterReach + 1);
  // These start the wrong way round, so if no row has ink, bottom stays at or above top and the
  // result is empty.
  int top = end;
  int bottom = first;
  int left = ink_width_;
  int right = 0;
  for (int row = first; row < end; ++row) {
    const auto [from, to] = ink_in_rows_[row];
    if (from == to) continue;
    top = std::min(top, row);
    bottom = row + 1;
    left = std::min(left, from);
    right = std::max(right, to);
  }
  if (bottom <= top) return found->second = {};
  const double width = ink_width_;
  const double height = rows;
  // Widened by the filter's reach on each side: ink in columns 20 to 60 of 100 gives a left of
  // 0.12 and a width of 0.56.
  const Rect ink{(left - kFilterReach) / width, (top - kFilterReach) / height,
                 (right - left + 2 * kFilterReach) / width,
                 (bottom - top + 2 * kFilterReach) / height};
  return found->second = source.Intersection(ink);
}

std::shared_ptr<Texture> TextureCache::Get(const std::string& file) {
  std::shared_ptr<Texture>& texture = textures_[file];
  if (!texture) {
    // The path is found now, but the file is decoded only when the texture needs it.
    texture =
        std::make_shared<Texture>([path = resources_.Find(file)] { return LoadOrEmpty(path); });
  }
  return texture;
}

std::shared_ptr<Texture> TextureCache::GetWithRim(const std::string& fill_file,
                                                  const std::string& rim_file) {
  std::shared_ptr<Texture>& texture = textures_[rim_file];
  if (!texture) {
    texture = std::make_shared<Texture>(
        [fill = resources_.Find(fill_file), rim = resources_.Find(rim_file)] {
          return StackOverRim(LoadOrEmpty(fill), LoadOrEmpty(rim));
        });
  }
  return texture;
}

void TextureCache::ReleaseUnused() {
  // A count of 1 is the cache's own reference.
  std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

size_t TextureCache::uploaded_bytes() const {
  size_t total = 0;
  for (const auto& [file, texture] : textures_) total += texture->uploaded_bytes();
  return total;
}

}  // namespace platform
