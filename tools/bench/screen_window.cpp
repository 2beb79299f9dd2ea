// The game's side of the screens' processor use: one screen, in the real window and in real time.
// It takes a scene's name and then the game's options, and tells on a line when the scene has
// settled. It runs until it is ended.

#include "app/application.h"
#include "drive/screen_dump.h"
#include "platform/desktop.h"
#include "window_report.h"

namespace {

constexpr double kSettleMs = 3000;
// The same pictures and colours in every run.
constexpr uint64_t kSeed = 1;

// As a player's finger would.
void Tap(platform::Engine& engine, platform::Vec2 point) {
  for (const auto phase : {platform::TouchPhase::kBegan, platform::TouchPhase::kEnded}) {
    engine.input.Queue(platform::Touch{phase, point});
  }
}

void Tap(platform::Engine& engine, const std::string& image) {
  const quillomar::ShownObject* picture = quillomar::DescribeScreen(engine).FindImage(image);
  if (picture == nullptr) throw std::runtime_error("no picture " + image + " is shown");
  Tap(engine, picture->centre);
}

}  // namespace

int main(int argc, char** argv) try {
  using namespace quillomar;
  if (argc < 2) throw std::runtime_error("which scene?");
  const std::string scene = argv[1];
  LaunchOptions options = ParseLaunchOptions(Program::kGame, {argv + 2, argv + argc}).value();
  options.seed = kSeed;
  Application game(options);
  platform::Engine& engine = game.engine();
  // The game screen is reached as a player reaches it, through the loading scene.
  if (scene == "play") {
    Tap(engine, "play.png");
  } else if (scene != engine.scenes.current()) {
    engine.scenes.GoTo(scene);
  }
  // A player reads a screen once its alerts, such as the credits' word on the store, are answered.
  bool told = false;
  engine.scope.EachFrame([&] {
    if (told || engine.scenes.current() != scene || engine.scenes.changing()) return;
    const std::vector<platform::Alert> alerts = engine.alerts.open();
    if (!alerts.empty()) {
      if (const auto button = engine.alerts.FindButton(alerts.back().buttons.front())) {
        Tap(engine, *button);
      }
      return;
    }
    told = true;
    engine.scope.After(kSettleMs, [] { Report(0); });
  });
  platform::RunOnDesktop(engine);
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "bench-screen: %s\n", error.what());
  return 1;
}
