#pragma once

#include <string>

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

}  // namespace platform
