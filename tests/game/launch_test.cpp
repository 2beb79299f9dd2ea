/*
 * Checks how the game starts: the files a first launch writes, which of two settings wins, how bad
 * input is reported, and what the command driver and the music do once the game runs. Every test
 * goes through the GameTest fixture, whose Launch can be called repeatedly against one home
 * directory, so files written there beforehand shape the next launch. A launch that fails throws,
 * and ErrorOf turns that into text to match. MemoryCap bounds the test that offers the game a file
 * without end.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>

#include "app/launch_options.h"
#include "drive/commands.h"
#include "game/game_test.h"

namespace quillomar {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

using LaunchTest = GameTest;

// Gives back the message of a launch that is expected to fail. A launch that succeeds yields "no
// error", which contains none of the texts the tests look for, so a missing failure still shows as
// a mismatch.
std::string ErrorOf(const std::function<void()>& launch) {
  try {
    launch();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

TEST_F(LaunchTest, TheFirstLaunchWritesItsFilesAndReachesTheMainMenu) {
  Launch();
  EXPECT_EQ(scene(), "mainmenu");
  EXPECT_EQ(platform::ReadFile(documents() / "Settings.txt"),
            "SettingMusicVol0.4\nSettingGameVolume0.8\nSettingShuffleSongstrue\n"
            "SettingLoopSongsfalse\nSettingDoOnlineLookupfalse\nSettingDoLetterPreviewtrue\n"
            "SettingCurrentSearchSite1\nSettingCurrentSongNumber1\nSettingRotateBackgroundtrue\n"
            "SettingSuggestWordtrue\nSettingUseGameCenterfalse\nSettingUseOpenFeintfalse\n"
            "SettingUsePapayafalse\nSettingUseFaceBookfalse\nCurrentGameLanguageEnglish\n"
            "SettingCurrentPlayerunknown1\n");
  std::string achievements;
  for (int points : {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1500, 2000, 2500}) {
    achievements += "SettingAchievement" + std::to_string(points) + "Pointfalse\n";
  }
  // These 18 word lengths follow the 13 point marks above, 31 lines in all, and the comparison
  // below pins their order as well as their values.
  for (int letters = 3; letters <= 20; ++letters) {
    achievements += "SettingAchievement" + std::to_string(letters) + "letterwordfalse\n";
  }
  EXPECT_EQ(platform::ReadFile(documents() / "Achievements.txt"), achievements);

  // The id is copied before the second launch, so the comparison spans both launches and shows
  // that the id is kept.
  const std::string id = game().engine().device.id;
  Launch();
  EXPECT_EQ(game().engine().device.id, id);
}

TEST_F(LaunchTest, ABadOptionOrConfigurationIsNamedInOneLine) {
  platform::WriteFile(home_ / "unknown.conf", "colour=red\n");
  platform::WriteFile(home_ / "value.conf", "device=toaster\n");
  // Each case pairs the arguments with the part of the message that must name the culprit.
  // February 30 has the right form but is no date, so checking the pattern alone would let it
  // through.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"--device", "toaster"}, "toaster"},
      {{"--show-ads=perhaps"}, "--show-ads"},
      {{"--date", "2026-02-30T00:00:00"}, "--date"},
      {{"--config", home_ / "absent.conf"}, "absent.conf"},
      {{"--config", home_ / "unknown.conf"}, "colour"},
      {{"--config", home_ / "value.conf"}, "toaster"},
      {{"--content", home_.path()}, "no resources"},
  };
  for (const auto& each : cases) {
    EXPECT_THAT(ErrorOf([&] { Launch(each.first); }),
                AllOf(HasSubstr(each.second), Not(HasSubstr("\n"))));
  }
}

TEST_F(LaunchTest, TheCommandLineHoldsOverTheConfigurationFile) {
  platform::WriteFile(home_ / "my.conf", "device=ipad\nsocial-support=false\nshow-ads=true\n");
  Launch({"--config", home_ / "my.conf", "--show-ads=false", "--landscape"});
  // The size comes from the file's device=ipad turned by --landscape. SocialSupport is false
  // because only the file mentions it, while show-ads is set in both places and the command line's
  // false wins.
  EXPECT_EQ(Look().size, (Vec2{1024, 768}));
  EXPECT_FALSE(shared().switches.SocialSupport);
  EXPECT_FALSE(shared().switches.ShowAds);
}

// While it lives, this process may take only `bytes` more memory than it has. A sanitizer's
// shadow counts among what it has.
class MemoryCap {
 public:
  explicit MemoryCap(rlim_t bytes) {
    getrlimit(RLIMIT_DATA, &before_);
    std::ifstream status("/proc/self/status");
    rlim_t kilobytes = 0;
    // Reads the first word of each line and drops the rest until VmData: turns up, which leaves
    // the stream just before its number. That number is in kilobytes, hence the factor 1024 below.
    for (std::string key; status >> key && key != "VmData:";) status.ignore(1 << 10, '\n');
    status >> kilobytes;
    // Only the soft limit is lowered. The hard limit stays as it was, since an unprivileged
    // process could not raise it again and the destructor could then not restore the old state.
    const rlimit cap{std::min(kilobytes * 1024 + bytes, before_.rlim_max), before_.rlim_max};
    setrlimit(RLIMIT_DATA, &cap);
  }
  MemoryCap(const MemoryCap&) = delete;
  MemoryCap& operator=(const MemoryCap&) = delete;
  ~MemoryCap() { setrlimit(RLIMIT_DATA, &before_); }

 private:
  rlimit before_{};
};

TEST_F(LaunchTest, AConfigurationThatIsNoFileOrTooLargeIsPassedOverInOneLine) {
  const Path pipe = home_ / "pipe.conf";
  // Opening a pipe for reading blocks until a writer comes, and none ever does here, so a launch
  // that simply opened it would hang.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const Path zero = home_ / "zero.conf";
  std::filesystem::create_symlink("/dev/zero", zero);
  const Path large = home_ / "large.conf";
  // The file is 12 bytes of valid setting and 102400 line ends. If it were read after all,
  // device=ipad would change the screen size, which the loop below checks.
  platform::WriteFile(large, "device=ipad\n" + std::string(100 << 10, '\n'));
  const std::pair<Path, std::string> cases[] = {
      {pipe, "cannot be read (it is not a regular file)"},
      {zero, "cannot be read (it is not a regular file)"},
      {large, "is taken for damaged"},
  };
  // Far more than the game takes, and far less than reading a device without end would.
  const MemoryCap cap(1 << 30);
  for (const auto& [file, reason] : cases) {
    testing::internal::CaptureStderr();
    Launch({"--config", file});
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(scene(), "mainmenu");
    EXPECT_EQ(Look().size, (Vec2{640, 960}));
    // Exactly one line end means that the game warns once and says nothing else on the error
    // stream.
    EXPECT_EQ(std::ranges::count(told, '\n'), 1) << told;
    EXPECT_THAT(told, HasSubstr(file.string() + " " + reason)) << told;
  }
}

TEST_F(LaunchTest, AShortRandomTableStopsTheLaunch) {
  platform::WriteFile(home_ / "content/resources/Random.txt", "001\n002\n");
  EXPECT_THAT(ErrorOf([&] { Launch({"--content", home_ / "content"}); }), HasSubstr("Random.txt"));
}

TEST_F(LaunchTest, TheDriverRefusesMalformedCommandsAndCarriesOn) {
  Launch();
  // Covers missing and surplus arguments, numbers out of range, actions that need something first
  // (release without a press, type without an open field, answer without a question) and a byte
  // that is not valid UTF-8.
  for (const char* line : {"", "dance", "wait", "wait -1", "wait nan", "wait 1 2", "tap 1 x",
                           "tap nothing.png", "release", "move 1 1", "type x", "answer Yes",
                           "turn sideways", "goto nowhere", "shot /proc/x.png", "\xff"}) {
    EXPECT_THAT(Execute(game(), line), StartsWith(R"({"ok":false,"error":")")) << line;
  }
  // The clock in the dump then reads 1500, exactly this wait, so none of the refused wait commands
  // moved time on.
  EXPECT_EQ(Execute(game(), "wait 1500"), R"({"ok":true})");
  EXPECT_THAT(
      Execute(game(), "dump"),
      StartsWith(R"({"ok":true,"scene":"mainmenu","clock":1500,"width":640,"height":960,)"));
}

TEST_F(LaunchTest, SongsFollowOneAnotherAndAnAppleDeviceSkipsOneWhenItResumes) {
  platform::WriteFile(documents() / "Settings.txt",
                      "SettingShuffleSongsfalse\nSettingCurrentSongNumber7\n");
  Launch({"--device", "iphone"});
  game().Wait(5000);
  EXPECT_THAT(game().Dump().sounds, ::testing::ElementsAre(StartedSound{1, "music1.aac"}));
  // While suspended the game's clock stands still: 5000 ms before and 5000 ms during the pause
  // still give 5000.
  game().SetSuspended(true);
  game().Wait(5000);
  EXPECT_EQ(Look().clock, 5000);
  game().SetSuspended(false);
  // Waiting 100 ms longer than music2 lasts lets music3 start. The list no longer holds
  // music1.aac, as a dump tells only of sounds started since the previous one.
  game().Wait(*platform::OggLengthMs(QUILLOMAR_BUILD_DIR "/resources/music2.ogg") + 100);
  EXPECT_THAT(game().Dump().sounds,
              ::testing::ElementsAre(StartedSound{1, "music2.aac"}, StartedSound{1, "music3.aac"}));
}

}  // namespace
}  // namespace quillomar
