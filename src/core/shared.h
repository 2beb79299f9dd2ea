#pragma once

#include <set>

#include "core/achievements.h"
#include "core/device_profiles.h"
#include "core/game_state.h"
#include "core/launch_settings.h"
#include "core/music_player.h"
#include "core/networks.h"
#include "core/platform_names.h"
#include "core/random_table.h"
#include "core/results_database.h"
#include "core/settings.h"
#include "core/sounds.h"
#include "data/tables.h"
#include "platform/engine.h"

namespace quillomar {

// The state that outlives every screen. The application owns it; a scene may take all of it, and
// whatever lies below a scene takes only the members that it uses.
struct Shared {
  // Loads the resources that start-up needs, and throws std::runtime_error if they are not there.
  Shared(platform::Engine& engine, const BuildSwitches& switches, ServiceSettings services);

  platform::Engine& engine;
  const BuildSwitches switches;
  const ServiceSettings services;
  const PlatformFlags flags;
  // Already up to date when a screen hears that the device has turned.
  Screen screen;

  const RandomTable RandomNumbers;
  const Outlines physicsData;
  const Sounds sounds;

  GameState game;
  Settings settings;
  Achievements achievements;
  ResultsDatabase db;
  MusicPlayer music;
  // The leaderboards' caches that were found to be left alone, each told of once in a run.
  std::set<Path> caches_left_alone;
  Networks networks;
  // While the game screen shows a definition, no new song starts.
  bool currentlyShowingWebPopUp = false;

  Language language() const { return settings.CurrentGameLanguage; }
};

// Clicks the shutter and saves the screen under this name in the documents directory.
bool DoScreenShot(Shared& shared, const std::string& file_name);

}  // namespace quillomar
