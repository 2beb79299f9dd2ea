/*
 * Turns raw key events into controller events and hands them to a single listener. The
 * subscription lives in the controller's scope, so clearing that scope ends the listening.
 */
#include "core/ouya_controller.h"

#include <string_view>
#include <utility>

namespace quillomar {
namespace {

// Keys that are not listed keep their names.
constexpr std::pair<std::string_view, std::string_view> kButtonNames[] = {
    {"buttonA", "o"},
    {"buttonX", "u"},
    {"buttonY", "y"},
    {"buttonB", "a"},
    {"u", "home"},
    {"a", "back"},
    {"buttonStart", "start"},
    {"rightShoulderButton1", "rightBumper"},
    {"rightShoulderButton2", "rightTrigger"},
    {"leftShoulderButton1", "leftBumper"},
    {"leftShoulderButton2", "leftTrigger"},
};

ControllerEvent Translate(const platform::Key& key) {
  ControllerEvent event{key.name};
  for (const auto& [key_name, button_name] : kButtonNames) {
    // Compares with the key's own name, not the translated one, so "buttonX" becomes "u" and isn't
    // then turned into "home" by the later "u" entry.
    if (key.name == key_name) event.buttonName = button_name;
  }
  // In any other phase the field stays empty.
  if (key.phase == platform::KeyPhase::kDown) event.phase = "pressed";
  if (key.phase == platform::KeyPhase::kUp) event.phase = "released";
  if (!key.device.empty()) event.playerName = key.device;
  return event;
}

}  // namespace

void OuyaController::setListener(Listener listener) {
  // Without this the old listener would stay subscribed beside the new one.
  removeListener();
  scope_.Listen(input_.keys, [listener = std::move(listener)](const platform::Key& key) {
    listener(Translate(key));
    return true;
  });
}

}  // namespace quillomar
