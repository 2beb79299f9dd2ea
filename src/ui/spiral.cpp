/*
 * Adds a picture and recomputes its centre, angle and opacity each frame from the screen and the
 * loop's clock.
 */
#include "ui/spiral.h"

#include <algorithm>
#include <cmath>

#include "platform/display/image.h"
#include "platform/loop/scope.h"

namespace quillomar {
namespace {

constexpr double kSide = 1280;
constexpr double kFaintest = 0.02;

double TempAlpha(double now_ms) {
  // The sum swings between 0 and 0.2, and the floor keeps the picture from vanishing.
  return std::max(kFaintest, 0.1 + std::sin(now_ms * 0.001) * 0.1);
}

}  // namespace

Handle<Image> AddSpiral(Scope& scope, Group& parent, const Screen& screen,
                        const std::string& picture) {
  const auto spiral = parent.Add<Image>(picture, kSide);
  // `screen` is held by reference, so it must outlive these updates.
  const auto update = [spiral, &screen, &loop = scope.loop()] {
    spiral->position = screen.centre();
    spiral->rotation = std::sin(loop.now() * 0.00004) * 360;
    spiral->alpha = TempAlpha(loop.now());
  };
  update();
  scope.EachFrame(update);
  return spiral;
}

}  // namespace quillomar
