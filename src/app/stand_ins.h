#pragma once

#include <atomic>
#include <optional>

#include "core/launch_settings.h"
#include "platform/engine.h"
#include "service/service.h"

namespace quillomar {

// Runs the stand-in score and pack service inside the game, unless all three base addresses are
// set. It should outlive the engine, so that a score sent just before the exit still arrives.
class InProcessService {
 public:
  InProcessService(const platform::Directories& directories, ServiceSettings settings);

  // Makes the service date its scores by the game's calendar.
  void FollowCalendar(platform::Engine& engine);

  // With every base address filled in. Only the packs' ends in a slash.
  const ServiceSettings& settings() const { return settings_; }

 private:
  ServiceSettings settings_;
  // The calendar itself belongs to the game's thread.
  std::atomic<platform::LocalTime> now_;
  std::optional<Service> service_;
};

// The titles under which the local game network lists the game's leaderboards and achievements.
platform::NetworkCatalogue MakeNetworkCatalogue();

}  // namespace quillomar
