#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/platform_names.h"
#include "platform/input/input.h"

namespace quillomar {

struct ControllerEvent {
  std::string buttonName;
  // "pressed" or "released".
  std::optional<std::string> phase;
  std::optional<std::string> playerName;
};

// Gives the keys of the TV console's controller the names printed on it. While it listens it
// takes every key. No screen installs it yet.
class OuyaController {
 public:
  using Listener = std::function<void(const ControllerEvent&)>;

  OuyaController(platform::Loop& loop, platform::Input& input) : input_(input), scope_(loop) {}

  // Replaces any earlier listener.
  void setListener(Listener listener);
  void removeListener() { scope_.Clear(); }

 private:
  platform::Input& input_;
  Scope scope_;
};

}  // namespace quillomar
