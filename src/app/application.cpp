#include "app/application.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "app/development_overlay.h"
#include "app/results_alerts.h"
#include "app/scenes.h"
#include "core/charsets.h"

namespace quillomar {
namespace {

using platform::SystemEvent;

// How often achievements that another program keeps from the file are tried again.
constexpr double kAchievementsRetryMs = 1000;

// Beside the program in a build directory, and under share/ once installed.
Path FindContent(const LaunchOptions& options) {
  const Path beside = platform::ExecutableDirectory();
  std::vector<Path> places{beside, beside / QUILLOMAR_INSTALLED_DATA};
  if (!options.content.empty()) places = {options.content};
  for (const Path& place : places) {
    if (std::error_code error; std::filesystem::is_directory(place / "resources", error)) {
      return place;
    }
  }
  throw std::runtime_error(fmt::format(
      "there are no resources in {}: run scripts/build to bake them", places.front().string()));
}

platform::Directories DirectoriesFor(const LaunchOptions& options) {
  const Path resources = FindContent(options) / "resources";
  return options.home.empty()
             ? platform::UserDirectories("quillomar", resources)
             : platform::DirectoriesUnder(std::filesystem::absolute(options.home), resources);
}

// Writes the device identifier on a first launch, so it is made only once the directory is claimed.
platform::EngineOptions EngineOptionsFor(const LaunchOptions& options,
                                         const platform::Directories& directories) {
  const std::vector<NamedDevice> devices = NamedDevices();
  platform::DeviceInfo device =
      std::ranges::find(devices, options.device, &NamedDevice::name)->info;
  device.user_name = options.user_name;
  device.id = platform::LoadOrMakeDeviceId(directories.documents);

  const bool driven = options.program == Program::kDriver;
  return {
      .title = "Quillomar",
      .icon = "icon.png",
      .directories = directories,
      .device = device,
      .profile = ChooseProfile(device),
      .landscape = options.landscape,
      .headless = driven,
      .launch_time = driven ? options.date.value_or(platform::SystemLocalTime()) : options.date,
      .seed = options.seed.value_or(platform::FreshSeed()),
      .web_helper = platform::ExecutableDirectory() / "quillomar-webview",
      .facebook = {options.services.facebook_access_token, options.services.facebook_graph_address},
      .network_catalogue = MakeNetworkCatalogue(),
      .http_limits = {.stall_time = options.stall_time},
  };
}

// What copies of the game that were killed left half written. Drafts are named by the process that
// writes them. The pack downloads of older builds named theirs by no process, so those go only when
// no other copy is running: the claim holds any other copy back until this has been done.
void RemoveLeftovers(const platform::Directories& directories, bool alone) {
  for (const Path& directory : {directories.documents, directories.temporary, directories.album}) {
    platform::RemoveStaleDrafts(directory, alone);
  }
  if (alone) RemoveLeftoverPackFiles(directories.documents);
}

}  // namespace

Application::Application(const LaunchOptions& options,
                         const std::function<void(platform::Engine&)>& before_start_up)
    : Application(options, DirectoriesFor(options), before_start_up) {}

Application::Application(const LaunchOptions& options, const platform::Directories& directories,
                         const std::function<void(platform::Engine&)>& before_start_up)
    : claim_(directories.documents,
             [&directories](bool alone) { RemoveLeftovers(directories, alone); }),
      service_(directories, options.services),
      engine_(EngineOptionsFor(options, directories)),
      shared_(engine_, options.switches, service_.settings()) {
  service_.FollowCalendar(engine_);
  if (before_start_up) before_start_up(engine_);
  if (!shared_.switches.ReleaseBuild) ShowDevelopmentOverlay(engine_, shared_.screen);
  RegisterScenes(shared_, dictionary_, packs_);
  FinishStartUp();
  engine_.system_events.Emit(SystemEvent::kStart);
  // Only now, so that the main menu finds the advert service ready at its first visit too.
  engine_.scenes.FinishChange();
  TellOfResultsTrouble(engine_, shared_.db);
}

Application::~Application() {
  // Scenes refer to the shared state, which goes before the engine does.
  engine_.scenes.Clear();
  engine_.system_events.Emit(SystemEvent::kExit);
}

void Application::FinishStartUp() {
  Settings& settings = shared_.settings;
  settings.LoadSettings(shared_.switches, shared_.flags);
  engine_.audio.SetVolume(channel::kMusic, settings.music_volume());
  SetEffectsVolume(engine_.audio, settings.effects_volume());
  shared_.music.playlist.CurrentSongNumber = settings.song_number();

  shared_.achievements.LoadAchievements();
  // Achievements that another program's hold on the lock kept from the file.
  engine_.scope.Every(kAchievementsRetryMs, [this] { shared_.achievements.SaveHeld(); });
  RegisterCharsets(engine_.stage.charsets(), engine_.resources);
  engine_.scope.Listen(engine_.system_events,
                       [this](SystemEvent event) { systemEventCallback(event); });
  shared_.db.SetUpResultsDatabase();
  music_watcher_ = shared_.music.Watch(engine_.scope, [this] {
    return engine_.scenes.current() == "loading" || shared_.currentlyShowingWebPopUp;
  });
  engine_.scenes.GoTo("mainmenu");
}

void Application::systemEventCallback(SystemEvent event) {
  switch (event) {
    case SystemEvent::kStart:
      if (shared_.switches.SocialSupport) shared_.networks.SignInAsChosen();
      if (shared_.switches.ShowAds) {
        engine_.adverts.Init("inneractive", shared_.services.inneractiveAppId);
      }
      break;
    case SystemEvent::kSuspend:
      break;
    case SystemEvent::kResume:
      if (shared_.flags.isApple && !shared_.music.MusicOff) shared_.music.NextSong();
      break;
    case SystemEvent::kExit:
      music_watcher_.Cancel();
      shared_.achievements.SaveBeforeExit();
      shared_.db.Close();
      break;
  }
}

}  // namespace quillomar
