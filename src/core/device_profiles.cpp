/*
 * Describes the devices that the game can run as, and derives from a device how it is displayed
 * and how large the layout is. ChooseProfile goes by the model, platform, architecture and height,
 * and its tests run from the special cases to the general ones. Screen needs just the content
 * size, and picks its measures from a table by the shorter side.
 */
#include "core/device_profiles.h"

#include <algorithm>
#include <limits>

namespace quillomar {
namespace {

using platform::DeviceInfo;
using platform::DisplayProfile;
using platform::ScalingMode;

constexpr Vec2 kPhone{640, 960};
constexpr int kAudioRate = 22050;

struct SizeClass {
  double shorter_side_below;
  double scaleFactor;
  std::string_view ResScale;
  double btnSize;
};

// In rising order, since the first row whose limit is above the shorter side is taken. A side of
// 320 is "Small", 540 is already "MediumPlus" and 600 is "Large". The infinite limit of the last
// row makes sure that a row is found for large screens, as the search's result is used unchecked.
constexpr SizeClass kSizeClasses[] = {
    {321, 0.5, "Small", 64},
    {540, 0.7, "Medium", 90},
    {600, 0.84, "MediumPlus", 108},
    {std::numeric_limits<double>::infinity(), 1, "Large", 128},
};

DeviceInfo Device(const char* model, const char* platform_name, const char* version,
                  const char* architecture, const char* store, int width, int height) {
  return {model, platform_name, version, architecture, "", "", store, width, height};
}

}  // namespace

std::vector<NamedDevice> NamedDevices() {
  return {
      {"desktop", platform::HostDevice(kPhone.x, kPhone.y)},
      {"iphone", Device("iPhone", "iPhone OS", "7.1", "iPhone4,1", "apple", 640, 960)},
      {"iphone-tall", Device("iPhone", "iPhone OS", "7.1", "iPhone5,2", "apple", 640, 1136)},
      {"ipad", Device("iPad", "iPhone OS", "7.1", "iPad3,4", "apple", 1536, 2048)},
      {"android", Device("Android Tablet", "Android", "4.4", "ARM", "google", 800, 1280)},
      {"kindle-fire", Device("Kindle Fire", "Android", "2.3", "ARM", "amazon", 600, 1024)},
      {"nook", Device("BNRV200", "Android", "2.2", "ARM", "nook", 600, 1024)},
      {"ouya", Device("OUYA Console", "Android", "4.1", "ARM", "google", 1080, 1920)},
  };
}

DisplayProfile ChooseProfile(const DeviceInfo& device) {
  const PlatformFlags flags(device);
  // Tested before Android, which this device also reports: further down it would get 30 frames a
  // second instead of 60.
  if (device.model == "Amazon Kindle Fire" || device.model == "Kindle Fire") {
    return {kPhone, ScalingMode::kStretch, 60, kAudioRate};
  }
  // This too must come before the general Android case. It leaves the audio rate unset.
  if (flags.isAndroid && flags.isOUYA) {
    return {Vec2{720, 1280}, ScalingMode::kLetterbox, 60, std::nullopt, false};
  }
  if (flags.isAndroid) return {kPhone, ScalingMode::kStretch, 30, kAudioRate};
  if (device.model == "iPad") {
    if (device.architecture.starts_with("iPad1") || device.architecture.starts_with("iPad2")) {
      return {std::nullopt, ScalingMode::kNone, 60, kAudioRate};
    }
    return {Vec2{768, 1024}, ScalingMode::kStretch, 60, kAudioRate};
  }
  // A height of exactly 960 falls through to the ordinary phone profile; 1136 gets the taller
  // content area.
  if (device.model == "iPhone" && device.pixel_height > 960) {
    return {Vec2{640, 1136}, ScalingMode::kEvenFill, 60, kAudioRate};
  }
  return {kPhone, ScalingMode::kEvenFill, 60, kAudioRate};
}

PlatformFlags::PlatformFlags(const DeviceInfo& device)
    : isAndroid(device.platform_name == "Android"),
      isApple(device.model.starts_with("iP")),
      isOUYA(device.model == "OUYA Console") {}

// Turning the screen swaps the sides but not the smaller of them, so both orientations belong to
// one class. A content size of 640 x 960 gives 640, hence "Large", with buttons of 128 and skinny
// ones of 81.92.
Screen::Screen(Vec2 content_size) : screenW(content_size.x), screenH(content_size.y) {
  const SizeClass& chosen = *std::ranges::find_if(kSizeClasses, [&](const SizeClass& each) {
    return std::min(screenW, screenH) < each.shorter_side_below;
  });
  scaleFactor = chosen.scaleFactor;
  ResScale = chosen.ResScale;
  btnSize = chosen.btnSize;
  btnSizeSkinny = btnSize * 0.64;
}

}  // namespace quillomar
