/*
 * Centres a large picture behind the play and, while the starfield is on, gives its stars a random
 * brightness at every Update. The constructor leaves the picture unplaced until Layout runs, and
 * the flag kept by SetStarfield decides whether Update draws a random number at all.
 */
#include "play/backdrop.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/display/image.h"
#include "play/particle_types.h"

namespace quillomar {
namespace {

constexpr double kPictureSide = 1280;
constexpr double kStarfieldMs = 99999;

}  // namespace

Backdrop::Backdrop(Scope& scope, Group& layer, const Screen& screen, int picture_number,
                   uint64_t seed)
    : screen_(screen),
      picBackground(
          layer.Add<Image>(fmt::format("background{}.jpg", picture_number), kPictureSide)),
      StarField(layer.Add<platform::Emitter>(scope, seed)) {
  // On the longest screens it has to be larger, or the corners would go black as it turns.
  picBackground->SetScale(std::max(screen.scaleFactor, screen.size().length() / kPictureSide));
  StarField->position = screen.centre();
  StarField->looping = true;
  // Update reaches the types by number, 0 and 1, so check it when changing this order.
  StarField->Attach(particles::Stars1(), 9, kStarfieldMs);
  StarField->Attach(particles::Stars2(), 3, kStarfieldMs);
  StarField->Attach(particles::Cloud(), 1, kStarfieldMs);
}

void Backdrop::Layout() { picBackground->position = screen_.centre(); }

void Backdrop::Update(bool rotate, platform::Random& random) {
  if (rotate) picBackground->rotation -= 0.1;
  if (!FastStarfield) return;
  // One draw serves both types, so they flicker together: 100 gives the first a blue of 125.
  const double brightness = random.Real(0, 128);
  StarField->type(0).color = Color::Bytes(brightness, brightness, brightness + 25);
  StarField->type(1).color = Color::Bytes(brightness, brightness, 100);
}

void Backdrop::SetStarfield(bool on) {
  FastStarfield = on;
  if (on) {
    StarField->Start();
  } else {
    StarField->Stop();
  }
}

}  // namespace quillomar
