#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/platform_names.h"
#include "platform/engine.h"

namespace quillomar {

// A picture or a text that is not hidden, whether it is on the screen or off it.
struct ShownObject {
  std::optional<std::string> image;
  std::optional<std::string> text;
  // Empty for the system font.
  std::string charset;
  // In content units. The size is before scaling.
  Vec2 centre;
  Vec2 size;
  double scale = 1;
  double rotation = 0;
  double alpha = 1;

  Rect bounds() const { return Rect::Around(centre, size * scale); }
};

struct StartedSound {
  int channel = 0;
  std::string file;

  friend bool operator==(const StartedSound&, const StartedSound&) = default;
};

// All that a player could know of the game at one moment.
struct ScreenDump {
  std::string scene;
  double clock = 0;
  Vec2 size;
  // Back to front, as are the alerts.
  std::vector<ShownObject> objects;
  std::vector<platform::Alert> alerts;
  // Those started since the last dump.
  std::vector<StartedSound> sounds;
  // The open pop-up's address, the last mail draft, and the open text field's text.
  std::optional<std::string> web;
  std::optional<std::string> mail;
  std::optional<std::string> field;

  // The frontmost that matches, or null.
  const ShownObject* FindImage(const std::string& file) const;
  const ShownObject* FindText(const std::string& text) const;
  // The texts in a charset, back to front.
  std::vector<std::string> TextsIn(const std::string& charset) const;
};

// Everything but the sounds.
ScreenDump DescribeScreen(platform::Engine& engine);

}  // namespace quillomar
