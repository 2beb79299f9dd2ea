#pragma once

#include <functional>

#include "core/device_profiles.h"
#include "platform/loop/random.h"
#include "platform/loop/scope.h"
#include "platform/text/bitmap_text.h"

namespace quillomar {

// The game's name with its glow, and the maker's logo. The glow pulses, and flickers while a finger
// rests on the name.
class MenuTitle {
 public:
  MenuTitle(Scope& scope, Group& parent, const Screen& screen, platform::Random& random);
  MenuTitle(const MenuTitle&) = delete;
  MenuTitle& operator=(const MenuTitle&) = delete;

  // Called on every frame while the finger rests there.
  std::function<void()> while_held;

  void LayOut();
  // After a moment the logo rises to the top edge, fading as it goes.
  void ReleaseLogo();
  // Lets go of the finger, and takes no other.
  void Lock();

 private:
  void Update();
  void PlaceLogo();

  Scope& scope_;
  const Screen& screen_;
  platform::Random& random_;
  Handle<BitmapText> Txt_Heading;
  Handle<BitmapText> Txt_BackHeading;
  Handle<BitmapText> Txt_Company;
  // From 0 to 1.
  double logo_risen_ = 0;
  bool held_ = false;
  bool locked_ = false;
};

}  // namespace quillomar
