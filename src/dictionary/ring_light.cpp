/*
 * Lays hidden tiles around the screen's edge in the order in which the light runs, so that moving
 * it is only a step of `head_` through `tiles_`, with `TileBG` needed before `Advance`.
 */
#include "dictionary/ring_light.h"

#include "platform/display/image.h"

namespace quillomar {
namespace {

constexpr int kTile = 64;
constexpr int kHalfTile = kTile / 2;
constexpr size_t kTrail = 10;

// Clockwise from the top left. Two of the corners get a tile from both of their sides.
std::vector<Vec2> TileCentres(Vec2 screen) {
  std::vector<Vec2> centres;
  // The width must exceed 32, or `centres.back()` has nothing to read. A width of 480 gives seven
  // centres, from 32 to 416.
  for (int x = 0; x < screen.x - kHalfTile; x += kTile)
    centres.emplace_back(x + kHalfTile, kHalfTile);
  const auto right = static_cast<int>(centres.back().x);
  for (int y = kTile + kHalfTile; y < screen.y; y += kTile) centres.emplace_back(right, y);
  const auto bottom = static_cast<int>(centres.back().y);
  for (int x = right; x > kHalfTile; x -= kTile) centres.emplace_back(x, bottom);
  for (int y = bottom; y > 0; y -= kTile) centres.emplace_back(kHalfTile, y);
  return centres;
}

}  // namespace

void RingLight::TileBG(Group& parent, Vec2 screen) {
  removeBG();
  ring_ = parent.Add<Group>();
  for (Vec2 centre : TileCentres(screen)) {
    tiles_.push_back(ring_->Add<Image>("QuillomarSmall.png", kTile));
    tiles_.back()->position = centre;
    tiles_.back()->Hide();
  }
}

void RingLight::removeBG() {
  ring_.Remove();
  tiles_.clear();
  head_ = 0;
}

void RingLight::Advance() {
  if (++head_ == tiles_.size()) {
    // The ring needs at least ten tiles, or `head_ - behind` would fall below zero.
    for (size_t behind = 1; behind <= kTrail; ++behind) tiles_[head_ - behind]->Hide();
    head_ = 0;
  } else if (head_ >= kTrail) {
    for (size_t behind = 1; behind <= kTrail; ++behind) {
      // The nearest tile gets 0.9 and the tenth 0, by which it has faded out.
      tiles_[head_ - behind]->alpha = static_cast<double>(kTrail - behind) / kTrail;
    }
  }
  tiles_[head_]->Show();
}

}  // namespace quillomar
