#pragma once

#include "core/shared.h"
#include "platform/loop/scene.h"

namespace quillomar {

// An options screen with no options: only a way back to the main menu. No screen leads here.
class OptionsScene : public platform::Scene {
 public:
  explicit OptionsScene(Shared& shared);
};

}  // namespace quillomar
