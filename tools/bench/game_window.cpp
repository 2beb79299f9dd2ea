// The game's side of the window's figures. It takes the game's options.

#include <malloc.h>

#include "drive/test_player.h"
#include "full_net.h"
#include "window_report.h"

int main(int argc, char** argv) try {
  using namespace quillomar;
  Driver game(ParseLaunchOptions(Program::kGame, {argv + 1, argv + argc}).value());
  platform::Engine& engine = game.engine();
  const auto frame = [&] {
    engine.RunFrame();
    engine.window.Present(engine.stage);
  };
  frame();
  Report(0);

  game.Tap("play.png");
  while (engine.scenes.current() != "play" || engine.scenes.changing()) frame();
  FullNet::Fill(game, /*explosions=*/true);
  ReportMillisecondsPerFrame(frame);
  ReportMegabytes("VmHWM:");

  // The test player wins or loses level 1 again and again, with a picture every two seconds.
  TestPlayer player(game);
  engine.scope.Every(2000, [&] { engine.window.Present(engine.stage); });
  for (int levels = 1; levels <= 100; ++levels) {
    game.GoTo("play");
    player.PlayLevel();
    game.Wait(2500);
    if (levels == 5 || levels == 100) {
      // What the allocator keeps in reserve swings by 20 MB with the last picture that it held.
      malloc_trim(0);
      ReportMegabytes("VmRSS:");
    }
    game.GoTo("options");
    game.application().shared().game.SetUpNewGame(engine.calendar() + std::chrono::hours(levels));
  }
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "bench-game: %s\n", error.what());
  return 1;
}
