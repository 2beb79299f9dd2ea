#pragma once

#include <string>

#include "platform/storage/files.h"

namespace platform {

// What an application may know of the device that it runs on.
struct DeviceInfo {
  std::string model;
  std::string platform_name;
  std::string platform_version;
  std::string architecture;
  std::string user_name;
  std::string id;
  // The store that the build is made for: "apple", "google", "amazon", "nook", or none.
  std::string store;
  // The screen, held upright.
  int pixel_width = 0;
  int pixel_height = 0;
};

// This computer, with a screen of the given size and as yet no user or identifier.
DeviceInfo HostDevice(int pixel_width, int pixel_height);

// The version and the build of the layer that the game stands on, SDL, as loaded.
std::string PlatformVersion();
std::string PlatformBuild();

// Empty if the environment does not say.
std::string LoginName();

// A random identifier, made at the first call and kept in `directory`.
std::string LoadOrMakeDeviceId(const Path& directory);

}  // namespace platform
