// The real game in a real window, worked with xdotool.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/application.h"
#include "drive/screen_dump.h"
#include "platform/desktop.h"
#include "support/sql.h"
#include "support/temporary_directory.h"
#include "support/virtual_display.h"
#include "support/wait_until.h"

namespace quillomar {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

constexpr char kGame[] = QUILLOMAR_BUILD_DIR "/quillomar";

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // "%1" stands for the game's window, which is waited for.
  static void Xdotool(const std::string& commands) {
    // The commands become part of a shell line, so text with spaces needs quotes of its own. If no
    // window appears, timeout gives status 124 after 30 seconds.
    const auto ending =
        Process({"sh", "-c",
                 "timeout 30 xdotool search --sync --onlyvisible --name '^Quillomar$' " + commands})
            .Wait();
    EXPECT_EQ(ending.status, 0) << commands << ": " << ending.output;
  }
  static void Click(Vec2 pixel) {
    Xdotool(fmt::format("mousemove --window %1 {:.0f} {:.0f} click 1", pixel.x, pixel.y));
  }

  // Does something, and again after a while, until the settings file holds the text.
  bool TryUntilStored(const std::string& text, const std::function<void()>& attempt) {
    const auto stored = [&] {
      return platform::ReadFile(home_ / "documents/Settings.txt").value_or("").find(text) !=
             std::string::npos;
    };
    // Each attempt gets 3 seconds to show, and the 30 seconds in all are checked only between
    // attempts. An attempt must therefore stand repeating.
    return WaitUntil([&] {
      attempt();
      return WaitUntil(stored, std::chrono::seconds(3));
    });
  }
  // A failing statement fails the test even inside a WaitUntil, so the table must already exist.
  std::vector<std::string> Sql(const std::string& statement) {
    return RunSql(home_ / "documents/QuillomarDatabase.db", statement);
  }

  TemporaryDirectory home_;
  VirtualDisplay display_;
};

TEST_F(WindowTest, TheGameTakesClicksAndKeysFollowsItsWindowAndEndsCleanly) {
  Process game({kGame, "--home", home_.path()});
  // The line feed pins the whole value, as a stored 0.5 would match without it.
  EXPECT_TRUE(TryUntilStored("SettingMusicVol0\n", [] { Click({320, 896}); }));

  Click({320, 720});
  EXPECT_TRUE(TryUntilStored("SettingCurrentPlayerAnn Lee\n", [] {
    Xdotool("windowfocus %1 sleep 0.7 key --window 0 ctrl+a type --window 0 'Ann Lee\r'");
  }));

  // The screen turns and keeps its shape, which leaves bars of 100 pixels at the sides.
  Xdotool("windowsize --sync %1 680 320");
  // Less the left bar, the click lands at 548 - 100 = 448 across a picture 480 wide.
  EXPECT_TRUE(WaitUntil([&] {
    Click({548, 288});
    return !Sql("SELECT id FROM gameresults").empty();
  }));

  // Death by the signal would give -15, so 0 shows that the game handled it. The empty text means
  // that it printed nothing.
  EXPECT_THAT(game.Stop(SIGTERM), FieldsAre(0, ""));
  // SQLite deletes this file when the last connection closes, so it is looked for after the game
  // has ended.
  EXPECT_FALSE(platform::FileExists(home_ / "documents/QuillomarDatabase.db-wal"));
}

TEST_F(WindowTest, AWordCanBePlayedWithTheMouse) {
  Application application(
      ParseLaunchOptions(Program::kGame, {"--home", home_.path(), "--content", QUILLOMAR_BUILD_DIR})
          .value());
  platform::Engine& engine = application.engine();
  GameState& state = application.shared().game;
  state.GameSeed = GameNumber::Of(2107);

  std::vector<std::string> to_click{"play.png", "C", "A", "T", "tick.png"};
  engine.scope.Every(300, [&] {
    // At the time limit the loop ends as well, and the check of the database below then fails.
    if (!state.GameWordsCorrect.empty() || engine.loop.now() > 30000) engine.RequestExit();
    for (const ShownObject& object : DescribeScreen(engine).objects) {
      // Only the front of the list is sought. A match that is small or centred above 300 is passed
      // over, and the next tick looks again.
      if (to_click.empty() || (object.image != to_click[0] && object.text != to_click[0]) ||
          object.scale < 0.8 || object.centre.y < 300) {
        continue;
      }
      Click(object.centre);
      to_click.erase(to_click.begin());
      return;
    }
  });
  platform::RunOnDesktop(engine);

  EXPECT_THAT(Sql("SELECT word FROM worddata"), ElementsAre("CAT"));
}

TEST_F(WindowTest, AnInstalledGameRunsFromItsPrefix) {
  // The space shows whether the installed Exec line quotes its path.
  const Path prefix = home_ / "my games";
  ASSERT_EQ(
      Process({CMAKE_COMMAND, "--install", QUILLOMAR_BUILD_DIR, "--prefix", prefix}).Wait().status,
      0);
  const std::string program = prefix / "bin/quillomar";
  EXPECT_THAT(platform::ReadFile(prefix / "share/applications/quillomar.desktop").value(),
              HasSubstr("Exec=\"" + program + "\"\n"));

  Process game({program, "--home", home_.path()});
  EXPECT_TRUE(TryUntilStored("SettingMusicVol0\n", [] { Click({320, 896}); }));
  EXPECT_THAT(game.Stop(SIGINT), FieldsAre(0, ""));
}

// With no configuration, ALSA finds no device on any machine, and its library would speak first.
TEST_F(WindowTest, AGameWithNoSoundDeviceSaysSoInOneLineAndPlaysOn) {
  // This overrides the fixture's dummy driver. As env replaces itself with the game, Stop signals
  // the game itself.
  Process game(
      {"env", "SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=/dev/null", kGame, "--home", home_.path()});
  // This takes the warning out of the output, so the empty text below means that nothing followed
  // it.
  EXPECT_EQ(game.ReadLine(), "warning: there is no sound device, so the game is silent");
  EXPECT_TRUE(TryUntilStored("SettingMusicVol0\n", [] { Click({320, 896}); }));
  EXPECT_THAT(game.Stop(SIGTERM), FieldsAre(0, ""));
}

TEST_F(WindowTest, AGameThatCannotBeSeenSaysWhyInOneLine) {
  const std::pair<const char*, std::string> cases[] = {
      {"DISPLAY=", "there is no display"},
      {"SDL_RENDER_DRIVER=software", "there is no accelerated renderer"},
  };
  for (const auto& [variable, reason] : cases) {
    // With no runtime directory, a Wayland display of the machine's own cannot be found instead.
    // The pattern covers the whole output, so a second line fails.
    EXPECT_THAT(
        Process({"env", "-u", "XDG_RUNTIME_DIR", variable, kGame, "--home", home_.path()}).Wait(),
        FieldsAre(1, MatchesRegex("quillomar: " + reason + "[^\n]*\n")));
  }
}

}  // namespace
}  // namespace quillomar
