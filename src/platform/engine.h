#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio.h"
#include "platform/device.h"
#include "platform/display/stage.h"
#include "platform/display/window.h"
#include "platform/input/input.h"
#include "platform/loop/calendar.h"
#include "platform/loop/random.h"
#include "platform/loop/scene_manager.h"
#include "platform/native/alerts.h"
#include "platform/native/mail.h"
#include "platform/native/text_field.h"
#include "platform/native/web_pop_up.h"
#include "platform/net/http_client.h"
#include "platform/services/adverts.h"
#include "platform/services/facebook.h"
#include "platform/services/local_game_network.h"
#include "platform/services/network_views.h"
#include "platform/services/store.h"

namespace platform {

struct EngineOptions {
  std::string title;
  // A resource.
  std::string icon;
  Directories directories;
  DeviceInfo device;
  DisplayProfile profile;
  bool landscape = false;
  // No window and no sound device; no page is loaded and no other program opened.
  bool headless = false;
  // The local time at launch, which then follows the game's clock. By default, the system's.
  std::optional<LocalTime> launch_time;
  // For the unseeded random source.
  uint64_t seed = 0;
  // The web view's helper program.
  Path web_helper;
  FacebookSettings facebook;
  NetworkCatalogue network_catalogue;
  HttpLimits http_limits;
};

enum class SystemEvent { kStart, kSuspend, kResume, kExit };

// Owns the platform's facilities, in the order in which they depend on one another. Whoever runs
// it (the desktop loop, or the test driver) queues input and calls RunFrame.
class Engine {
 public:
  explicit Engine(const EngineOptions& options);

  const DeviceInfo device;
  const Directories directories;
  Resources resources;
  Random random;
  Loop loop;
  const Calendar calendar;
  Window window;
  Stage stage;
  Input input;
  Audio audio;
  Alerts alerts;
  Keyboard keyboard;
  HttpClient http;
  WebPopUp web;
  Mail mail;
  Facebook facebook;
  Adverts adverts;
  NetworkViews network_views;
  // Stand-ins, which a test may replace with its own. Never null.
  std::unique_ptr<GameNetwork> game_network;
  std::unique_ptr<Store> store;
  SceneManager scenes;
  // For the few things that outlive a scene. They carry values, not pointers into it.
  Scope scope;

  Signal<void(SystemEvent)> system_events;

  // Does nothing while the application is suspended.
  void RunFrame();
  void SetSuspended(bool suspended);
  bool suspended() const { return suspended_; }

  // Asks whoever runs the engine to end the application.
  void RequestExit() { exit_requested_ = true; }
  bool exit_requested() const { return exit_requested_; }

  // Saves the screen as JPEG or PNG, by the file's name.
  bool SaveScreen(const Path& path) { return window.Capture(stage).Save(path); }

 private:
  bool suspended_ = false;
  bool exit_requested_ = false;
};

}  // namespace platform
