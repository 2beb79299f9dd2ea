/*
 * Builds the platform's facilities and connects the local game network's signals to the views that
 * show them. Members are constructed in the order the class declares them, whatever the order of
 * the initialiser list, and many take references to earlier ones, so moving a declaration can hand
 * a constructor an object not yet built. Afterwards the owner drives everything through RunFrame,
 * which suspension halts.
 */
#include "platform/engine.h"

#include "platform/services/closed_store.h"

namespace platform {
namespace {

constexpr int kDefaultAudioRate = 44100;

Calendar CalendarFor(const EngineOptions& options, const Loop& loop) {
  if (!options.launch_time) return SystemLocalTime;
  return [launch = *options.launch_time, &loop] {
    // Whole seconds only: at 60 frames a second, frames 0 to 59 add nothing and frame 60 adds one.
    // The loop is held by reference and must outlive the calendar.
    return launch + std::chrono::seconds(loop.frame() / loop.frame_rate());
  };
}

std::unique_ptr<Mixer> MixerFor(const EngineOptions& options) {
  if (options.headless) return nullptr;
  return Mixer::Open(options.profile.audio_rate.value_or(kDefaultAudioRate));
}

// The window comes before the sound device: without it there is no point in opening anything.
Stage& Prepare(Stage& stage, Window& window, const EngineOptions& options) {
  // This runs as the argument of Input's constructor, which reads the stage's landscape flag for
  // its first orientation, so the flag must be set by then.
  stage.SetLandscape(options.landscape);
  if (!options.headless) window.Open(stage);
  return stage;
}

}  // namespace

Engine::Engine(const EngineOptions& options)
    : device(options.device),
      directories(options.directories),
      resources(directories.resources),
      random(options.seed),
      loop(options.profile.frame_rate),
      calendar(CalendarFor(options, loop)),
      window({options.title, directories.resources / options.icon, options.headless}),
      stage(loop, resources, options.profile, Vec2(device.pixel_width, device.pixel_height)),
      input(Prepare(stage, window, options)),
      audio(loop, resources, MixerFor(options)),
      alerts(stage, input),
      keyboard(stage, input),
      http(loop, options.http_limits),
      web(stage, options.headless ? Path() : options.web_helper,
          [this] { return window.PixelsPerUnit(stage); }),
      mail(directories.temporary, !options.headless),
      facebook(http, options.facebook),
      adverts(stage),
      network_views(stage, input),
      store(std::make_unique<ClosedStore>(loop, device)),
      scenes(stage, input),
      scope(loop) {
  auto local = std::make_unique<LocalGameNetwork>(loop, calendar,
                                                  directories.documents / "GameNetworks.jsonl",
                                                  device.user_name, options.network_catalogue);
  scope.Listen(local->page_opened, [this](const NetworkPage& page) { network_views.Open(page); });
  scope.Listen(local->achievement_unlocked,
               [this](const std::string& title) { network_views.Announce(title); });
  // Listeners were attached through the concrete type; the move transfers only ownership, so the
  // object and its signals stay where they are.
  game_network = std::move(local);
}

void Engine::RunFrame() {
  if (!suspended_) loop.RunFrame();
}

void Engine::SetSuspended(bool suspended) {
  // A repeated call emits nothing, so suspend and resume events alternate.
  if (suspended == suspended_) return;
  suspended_ = suspended;
  audio.SetSuspended(suspended);
  system_events.Emit(suspended ? SystemEvent::kSuspend : SystemEvent::kResume);
}

}  // namespace platform
