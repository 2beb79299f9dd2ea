/*
 * Loads, saves and reworks pictures held as premultiplied pixels, among them the rims and shadows
 * that go under a fill. SDL surfaces serve only for converting and encoding. Rim and Silhouette
 * turn a picture's alpha into a bordered table of floats, sample it at an offset and write white
 * of that strength. Over and StackOverRim combine whole pictures pixel by pixel, in integers from
 * 0 to 255.
 */
#include "platform/display/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>

namespace platform {
namespace {

constexpr int kJpegQuality = 90;

// Premultiplied white has all four bytes alike: a strength of 0.5 gives 128 in each. The strength
// must lie between 0 and 1 to fit a byte.
Bitmap::Pixel White(float strength) {
  const auto byte = static_cast<uint8_t>(std::lround(strength * 255));
  return {byte, byte, byte, byte};
}

// A picture's coverage, with a clear border wide enough for every move of up to `reach` pixels, so
// that filtering a moved copy needs no bounds checks. Rims are made of many such copies, on the
// main thread, as a label first shows.
struct Coverage {
  // Rounding up covers the whole-pixel step, and the 1 more covers the neighbour that filtering
  // reads: a reach of 2.5 by 1 gives a border of 4.
  Coverage(const Bitmap& bitmap, Vec2 reach)
      : border(static_cast<int>(std::ceil(std::max(std::abs(reach.x), std::abs(reach.y)))) + 1),
        stride(bitmap.width + 2 * border),
        values(static_cast<size_t>(stride) * (bitmap.height + 2 * border), 0.0F) {
    for (int y = 0; y < bitmap.height; ++y) {
      float* row = &values[static_cast<size_t>(y + border) * stride + border];
      for (int x = 0; x < bitmap.width; ++x) {
        row[x] = bitmap.pixels[static_cast<size_t>(y) * bitmap.width + x].alpha / 255.0F;
      }
    }
  }

  // The constructor derives each of these from those before it, so their order matters.
  int border;
  int stride;
  std::vector<float> values;
};

bool SameSize(const Bitmap& a, const Bitmap& b) {
  return a.width == b.width && a.height == b.height;
}

float Mix(float from, float to, float share) { return from + share * (to - from); }

// Gives each pixel's index, and how much of it the picture covers once moved by `offset` pixels
// (no further than the coverage's border allows) and filtered as a texture is.
template <class Each>
void ForEachMoved(const Bitmap& bitmap, const Coverage& coverage, Vec2 offset, Each each) {
  // The sample is taken backwards, at the pixel's place less the offset. Moved right by 1.25,
  // pixel x falls between columns x - 2 and x - 1 of the original, with a share of 0.75 for the
  // second.
  const int step_x = static_cast<int>(std::floor(-offset.x));
  const int step_y = static_cast<int>(std::floor(-offset.y));
  const auto share_x = static_cast<float>(-offset.x - step_x);
  const auto share_y = static_cast<float>(-offset.y - step_y);
  for (int y = 0; y < bitmap.height; ++y) {
    const float* upper =
        &coverage.values[static_cast<size_t>(y + step_y + coverage.border) * coverage.stride +
                         step_x + coverage.border];
    const float* lower = upper + coverage.stride;
    const size_t first = static_cast<size_t>(y) * bitmap.width;
    for (int x = 0; x < bitmap.width; ++x) {
      each(first + x, Mix(Mix(upper[x], upper[x + 1], share_x),
                          Mix(lower[x], lower[x + 1], share_x), share_y));
    }
  }
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A stream that appends to a string, so that an encoded picture can be written in one piece.
SDL_RWops StringStream(std::string& bytes) {
  SDL_RWops stream{};
  // Only a pointer is kept, so the string must outlive the stream.
  stream.hidden.unknown.data1 = &bytes;
  // An appending stream always stands at its end, so every seek answers with the length and moves
  // nothing.
  stream.seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
    return std::ssize(*static_cast<std::string*>(self->hidden.unknown.data1));
  };
  stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  return stream;
}

}  // namespace

std::optional<Bitmap> Bitmap::Load(const Path& path) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface == nullptr) return std::nullopt;
  return Adopt(surface);
}

Bitmap Bitmap::Adopt(SDL_Surface* surface) {
  const Surface source(surface, SDL_FreeSurface);
  if (!source) return {};
  Bitmap bitmap{source->w, source->h, std::vector<Pixel>(source->w * source->h)};
  // This surface has no pixels of its own: the blit below converts straight into the bitmap, whose
  // vector must not be resized meanwhile. BGRA32 names the order of bytes in memory, which is that
  // of Pixel.
  const Surface target(
      SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width, bitmap.height, 32,
                                         bitmap.width * 4, SDL_PIXELFORMAT_BGRA32),
      SDL_FreeSurface);
  // Blending would already scale the colours by alpha, and the loop below would then do so a
  // second time.
  SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(source.get(), nullptr, target.get(), nullptr);
  for (Pixel& pixel : bitmap.pixels) {
    if (pixel.alpha == 255) continue;
    pixel.red = pixel.red * pixel.alpha / 255;
    pixel.green = pixel.green * pixel.alpha / 255;
    pixel.blue = pixel.blue * pixel.alpha / 255;
  }
  return bitmap;
}

bool Bitmap::Save(const Path& path) const {
  // The surface only reads the pixels. A format without alpha makes the file opaque.
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                         width * 4, SDL_PIXELFORMAT_XRGB8888),
      SDL_FreeSurface);
  if (!surface) return false;
  std::string bytes;
  SDL_RWops stream = StringStream(bytes);
  // The 0 keeps the encoder from closing the stream, which lives on the stack and has no close
  // function.
  const int result = path.extension() == ".jpg"
                         ? IMG_SaveJPG_RW(surface.get(), &stream, 0, kJpegQuality)
                         : IMG_SavePNG_RW(surface.get(), &stream, 0);
  return result == 0 && WriteFile(path, bytes);
}

Bitmap Bitmap::Halved() const {
  // Odd sizes round up, and the last row or column is then paired with itself: 5 columns give 3.
  Bitmap half{(width + 1) / 2, (height + 1) / 2};
  half.pixels.resize(half.width * half.height);
  Pixel* out = half.pixels.data();
  for (int y = 0; y < height; y += 2) {
    const Pixel* upper = &pixels[y * width];
    const Pixel* lower = &pixels[std::min(y + 1, height - 1) * width];
    for (int x = 0; x < width; x += 2) {
      const int next = std::min(x + 1, width - 1);
      const auto mean = [&](uint8_t Pixel::*part) -> uint8_t {
        return (upper[x].*part + upper[next].*part + lower[x].*part + lower[next].*part + 2) / 4;
      };
      *out++ = {mean(&Pixel::blue), mean(&Pixel::green), mean(&Pixel::red), mean(&Pixel::alpha)};
    }
  }
  return half;
}

bool Bitmap::IsOpaque() const {
  return std::ranges::all_of(pixels, [](const Pixel& pixel) { return pixel.alpha == 255; });
}

std::vector<std::pair<int, int>> Bitmap::InkInRows() const {
  std::vector<std::pair<int, int>> rows(height);
  const auto inked = [](const Pixel& pixel) {
    // Colour without alpha is light and still shows, so testing alpha alone would not do.
    return (pixel.alpha | pixel.red | pixel.green | pixel.blue) != 0;
  };
  for (int y = 0; y < height; ++y) {
    const std::span row(&pixels[y * width], width);
    const auto first = std::ranges::find_if(row, inked);
    if (first == row.end()) continue;
    const auto last = std::ranges::find_if(row.rbegin(), row.rend(), inked);
    // Counting from the back gives the end just past the last inked pixel: with ink at columns 2
    // and 5 the pair is 2 and 6.
    rows[y] = {static_cast<int>(first - row.begin()), static_cast<int>(row.rend() - last)};
  }
  return rows;
}

Bitmap Bitmap::Padded(int margin) const {
  Bitmap padded{width + 2 * margin, height + 2 * margin};
  padded.pixels.resize(padded.width * padded.height);
  for (int y = 0; y < height; ++y) {
    std::ranges::copy_n(&pixels[y * width], width,
                        &padded.pixels[(y + margin) * padded.width + margin]);
  }
  return padded;
}

Bitmap Bitmap::Rim(Vec2 reach, int copies) const {
  struct Move {
    int step_x;
    int step_y;
    float share_x;
    float share_y;
  };
  std::vector<Move> moves;
  for (int copy = 0; copy < copies; ++copy) {
    // Four copies go at 0, 90, 180 and 270 degrees; one coverage table, bordered for the full
    // reach, serves them all.
    const Vec2 offset = Heading(360.0 * copy / copies) * reach;
    const int step_x = static_cast<int>(std::floor(-offset.x));
    const int step_y = static_cast<int>(std::floor(-offset.y));
    moves.push_back({step_x, step_y, static_cast<float>(-offset.x - step_x),
                     static_cast<float>(-offset.y - step_y)});
  }
  const Coverage coverage(*this, reach);
  Bitmap rim{width, height, std::vector<Pixel>(pixels.size())};
  // Row by row, so that what the copies leave uncovered stays in the cache while every copy is
  // multiplied in.
  std::vector<float> uncovered(width);
  for (int y = 0; y < height; ++y) {
    std::ranges::fill(uncovered, 1.0F);
    float* __restrict left = uncovered.data();
    for (const Move& move : moves) {
      const float* __restrict upper =
          &coverage
               .values[static_cast<size_t>(y + move.step_y + coverage.border) * coverage.stride +
                       move.step_x + coverage.border];
      const float* __restrict lower = upper + coverage.stride;
      for (int x = 0; x < width; ++x) {
        // What several copies leave uncovered is the product of what each leaves: two that cover
        // half leave a quarter, so the rim is 0.75 strong there.
        left[x] *= 1 - Mix(Mix(upper[x], upper[x + 1], move.share_x),
                           Mix(lower[x], lower[x + 1], move.share_x), move.share_y);
      }
    }
    Pixel* row = &rim.pixels[static_cast<size_t>(y) * width];
    for (int x = 0; x < width; ++x) row[x] = White(1 - left[x]);
  }
  return rim;
}

Bitmap Bitmap::Silhouette(Vec2 offset) const {
  Bitmap moved{width, height, std::vector<Pixel>(pixels.size())};
  ForEachMoved(*this, Coverage(*this, offset), offset,
               [&](size_t i, float coverage) { moved.pixels[i] = White(coverage); });
  return moved;
}

Bitmap Bitmap::Over(const Bitmap& below) const {
  Bitmap both = below;
  const size_t count = std::min(pixels.size(), both.pixels.size());
  for (size_t i = 0; i < count; ++i) {
    const Pixel& top = pixels[i];
    Pixel& out = both.pixels[i];
    const int clear = 255 - top.alpha;
    // Light, which is colour with less alpha, can add up to more than white.
    const auto over = [clear](uint8_t upper, uint8_t lower) {
      // With premultiplied colours only the lower one needs scaling, by what the upper lets
      // through: 100 at alpha 128 over 200 gives 100 + 99.
      return static_cast<uint8_t>(std::min(255, upper + lower * clear / 255));
    };
    out.blue = over(top.blue, out.blue);
    out.green = over(top.green, out.green);
    out.red = over(top.red, out.red);
    out.alpha = over(top.alpha, out.alpha);
  }
  return both;
}

Bitmap StackOverRim(Bitmap fill, Bitmap rim) {
  // The other overload overwrites the rim as it goes, so what lies under must be a copy of it.
  const Bitmap under = SameSize(rim, fill) ? rim : Bitmap{};
  return StackOverRim(std::move(fill), std::move(rim), under);
}

Bitmap StackOverRim(Bitmap fill, Bitmap rim, const Bitmap& under) {
  // A rim or a shadow of another size than the fill would lie out of place, so it is left out.
  if (!SameSize(rim, fill)) {
    rim = {fill.width, fill.height, std::vector<Bitmap::Pixel>(fill.pixels.size())};
  }
  const bool shadowed = SameSize(under, fill);
  for (size_t i = 0; i < fill.pixels.size(); ++i) {
    // Taken before the fill's alpha grows below. With a fill alpha of 155 and a rim of 200, 78 of
    // the rim shows, and the same rim lying black underneath brings the fill to 233.
    const int clear = 255 - fill.pixels[i].alpha;
    const uint8_t showing = rim.pixels[i].alpha * clear / 255;
    rim.pixels[i] = {showing, showing, showing, showing};
    // Black adds nothing to premultiplied colours, so only alpha grows, and by no more than was
    // clear, so it cannot overflow.
    if (shadowed) fill.pixels[i].alpha += under.pixels[i].alpha * clear / 255;
  }
  fill.pixels.insert(fill.pixels.end(), rim.pixels.begin(), rim.pixels.end());
  fill.height *= 2;
  return fill;
}

}  // namespace platform
