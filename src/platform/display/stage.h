#pragma once

#include "platform/display/display_profile.h"
#include "platform/display/node.h"
#include "platform/display/texture.h"
#include "platform/loop/scope.h"
#include "platform/text/charset.h"
#include "platform/text/system_font.h"

namespace platform {

// The content area and the tree of everything on it, with what its nodes share: textures,
// charsets, the system font and the clock.
class Stage {
 public:
  // `screen_pixels` is the device's screen held upright.
  Stage(Loop& loop, Resources& resources, const DisplayProfile& profile, Vec2 screen_pixels);

  // The layers, back to front. Scenes' views lie in the first; banners, web pages and text fields
  // in the second; alerts in the third.
  Group& scene_layer() const { return *scene_layer_; }
  Group& native_layer() const { return *native_layer_; }
  Group& alert_layer() const { return *alert_layer_; }

  // All of these follow the orientation.
  Vec2 size() const { return Turned(upright_size_); }
  Rect bounds() const { return {0, 0, size().x, size().y}; }
  Vec2 screen_pixels() const { return Turned(upright_pixels_); }

  bool landscape() const { return landscape_; }
  void SetLandscape(bool landscape);
  Signal<void()> resized;

  ScalingMode scaling() const { return profile_.scaling; }
  bool anti_aliasing() const { return profile_.anti_aliasing; }

  DrawList Draw() const;

  TextureCache& textures() { return textures_; }
  Charsets& charsets() { return charsets_; }
  SystemFont& system_font() { return system_font_; }
  Loop& loop() const { return scope_.loop(); }

 private:
  Vec2 Turned(Vec2 upright) const { return landscape_ ? Vec2{upright.y, upright.x} : upright; }

  DisplayProfile profile_;
  Vec2 upright_pixels_;
  Vec2 upright_size_;
  bool landscape_ = false;
  TextureCache textures_;
  Charsets charsets_;
  SystemFont system_font_;
  Group root_{*this};
  Handle<Group> scene_layer_ = root_.Add<Group>();
  Handle<Group> native_layer_ = root_.Add<Group>();
  Handle<Group> alert_layer_ = root_.Add<Group>();
  Scope scope_;
};

}  // namespace platform
