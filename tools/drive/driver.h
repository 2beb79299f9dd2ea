#pragma once

#include <string>
#include <vector>

#include "app/application.h"
#include "drive/screen_dump.h"

namespace quillomar {

// Runs the real application with no window and no sound device, on a clock that moves only when
// told. Input goes through the same hit testing as a player's, and is followed by one frame.
// Whatever cannot be done throws std::runtime_error.
class Driver {
 public:
  explicit Driver(const LaunchOptions& options);

  void Wait(double ms);
  // Waits in real time, 10 s at most, until no HTTP request is outstanding.
  void Settle();

  void Tap(Vec2 point);
  // On the frontmost shown picture of that file.
  void Tap(const std::string& image);
  void Press(Vec2 point);
  void Move(Vec2 point);
  void Release();
  void Wheel(Vec2 point, double notches);
  // Replaces the open field's text and confirms it.
  void Type(const std::string& text);
  // Presses that button of the frontmost alert.
  void Answer(const std::string& label);
  void Key(const std::string& name);
  void Turn(platform::Orientation orientation);
  void SetSuspended(bool suspended);

  // With no effect.
  void GoTo(const std::string& scene);
  void Shot(const Path& file);
  ScreenDump Dump();

  Application& application() { return application_; }
  platform::Engine& engine() { return application_.engine(); }

 private:
  void Send(const std::vector<platform::InputEvent>& events);

  std::vector<StartedSound> sounds_;
  std::optional<Vec2> finger_;
  Application application_;
};

}  // namespace quillomar
