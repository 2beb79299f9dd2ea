/*
 * Draws a randomly chosen background twice, the upper copy blended additively, and moves both by
 * sines and cosines of the loop's clock. As positions come from the time and not from the last
 * frame, a slow frame causes no drift.
 */
#include "screens/menu_background.h"

#include <fmt/core.h>

#include <cmath>

#include "platform/display/image.h"

namespace quillomar {
namespace {

constexpr int kBackgrounds = 9;
constexpr double kSide = 1280;
constexpr double kScale = 1.25;

}  // namespace

void AddMenuBackground(Scope& scope, Group& parent, const Screen& screen,
                       platform::Random& random) {
  const std::string file = fmt::format("bg{}.jpg", random.Between(1, kBackgrounds));
  const auto picture = parent.Add<Image>(file, kSide);
  const auto glow = parent.Add<Image>(file, kSide);
  picture->SetScale(kScale);
  glow->SetScale(kScale);
  glow->blend = platform::Blend::kAdd;

  // `screen` is held by reference, so the centre follows a turn of the device, and the screen must
  // outlive the scope. The glow's alpha runs from 0.6 to 1.
  const auto move = [picture, glow, &screen, &loop = scope.loop()] {
    const double seconds = loop.now() / 1000;
    picture->rotation = std::sin(seconds * 0.01) * 360;
    picture->position = screen.centre() + Vec2{std::cos(seconds / 2), std::sin(seconds)} * 40;
    glow->rotation = std::sin(seconds * 0.04) * 360;
    glow->position = screen.centre() + Vec2{std::sin(seconds / 2), std::cos(seconds)} * 50;
    glow->alpha = 0.8 + std::sin(seconds) * 0.2;
  };
  // Puts both pictures in place before the first frame callback.
  move();
  scope.EachFrame(move);
}

}  // namespace quillomar
