#pragma once

#include <string_view>
#include <vector>

#include "core/platform_names.h"
#include "platform/device.h"
#include "platform/display/display_profile.h"

namespace quillomar {

// A device that the game can run as, under its name for --device. It has no user or identifier.
struct NamedDevice {
  std::string_view name;
  platform::DeviceInfo info;
};

std::vector<NamedDevice> NamedDevices();

// The content area, scaling, frame rate and audio rate that a device gets.
platform::DisplayProfile ChooseProfile(const platform::DeviceInfo& device);

struct PlatformFlags {
  explicit PlatformFlags(const platform::DeviceInfo& device);

  bool isAndroid;
  bool isApple;
  bool isOUYA;
};

// The measures that every layout is a formula of.
struct Screen {
  // Chooses the size class from the shorter side, once and for all.
  explicit Screen(Vec2 content_size);

  // These two follow the orientation.
  double screenW;
  double screenH;

  double scaleFactor;
  std::string_view ResScale;
  double btnSize;
  double btnSizeSkinny;

  Vec2 size() const { return {screenW, screenH}; }
  Vec2 centre() const { return size() / 2; }
  // A square screen counts as landscape.
  bool portrait() const { return screenH > screenW; }
};

}  // namespace quillomar
