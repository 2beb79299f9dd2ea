#pragma once

#include "core/device_profiles.h"
#include "platform/display/particles.h"

namespace quillomar {

// What lies behind the play: the background picture, and the starfield when it is switched on.
class Backdrop {
 public:
  Backdrop(Scope& scope, Group& layer, const Screen& screen, int picture_number, uint64_t seed);

  void Layout();
  // Called every running frame.
  void Update(bool rotate, platform::Random& random);
  void SetStarfield(bool on);

 private:
  const Screen& screen_;
  Handle<Image> picBackground;
  Handle<platform::Emitter> StarField;
  bool FastStarfield = false;
};

}  // namespace quillomar
