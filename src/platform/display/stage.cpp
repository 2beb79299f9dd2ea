/*
 * Keeps the orientation and draws the node tree into a fresh list made for the current bounds.
 */
#include "platform/display/stage.h"

namespace platform {

Stage::Stage(Loop& loop, Resources& resources, const DisplayProfile& profile, Vec2 screen_pixels)
    : profile_(profile),
      upright_pixels_(screen_pixels),
      upright_size_(profile.content_size.value_or(screen_pixels)),
      textures_(resources),
      scope_(loop) {
  scope_.EachFrame([this] { root_.Sweep(); }, Phase::kEnd);
}

void Stage::SetLandscape(bool landscape) {
  if (landscape == landscape_) return;
  // Changed before the signal, so that listeners already read the turned size.
  landscape_ = landscape;
  resized.Emit();
}

DrawList Stage::Draw() const {
  DrawList list(bounds());
  root_.Draw(list, {});
  return list;
}

}  // namespace platform
