/*
 * Works the main menu by touch and checks what each control changes: the game number, the player's
 * name, the volumes, the record of a game and the scene that follows. Results are read in three
 * places, namely the screen dump, the shared game state and what has been stored in Settings.txt
 * or the gameresults table. Many effects come only after a click or a transition, so tests wait,
 * or call WaitForScene, before they check. Buttons that the menu does not show are pressed through
 * PressOnFreshMenu.
 */
#include "game/game_test.h"
#include "screens/main_menu_scene.h"

namespace quillomar {
namespace {

using platform::Orientation;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Places on the upright 640 by 960 screen. They do not hold after a turn, when the labels move.
constexpr Vec2 kNumberLabel{320, 240};
constexpr Vec2 kTitle{320, 480};
constexpr Vec2 kPlayerLabel{320, 720};

class MainMenuTest : public GameTest {
 protected:
  // This refers to the live text, so a test that wants to compare two moments must copy it, as the
  // shuffling test does.
  const std::string& number() { return shared().game.GameSeed.text; }
  std::string SettingsFile() { return platform::ReadFile(documents() / "Settings.txt").value(); }
  double Volume(int channel) { return game().engine().audio.Volume(channel); }

  // Presses a button of a fresh menu, whether it is shown or not.
  void PressOnFreshMenu(MenuButton button) {
    // The scene manager owns the menu, and this pointer only borrows it. GoTo has to have built
    // the scene when it returns, since the next line uses the pointer. The factory writes to a
    // local of this call, so the scene is registered again on every call.
    MainMenuScene* menu = nullptr;
    game().engine().scenes.Register("a menu at hand", [&] {
      auto built = std::make_unique<MainMenuScene>(shared());
      menu = built.get();
      return built;
    });
    game().GoTo("a menu at hand");
    menu->Press(button);
  }
};

TEST_F(MainMenuTest, PlayRecordsOneGameUnderTheTypedNumberAndTheTimeOfTheVisit) {
  Launch({"--language-support"});
  EXPECT_NE(Look().FindText("07095"), nullptr);
  game().Wait(3500);
  game().Tap(kNumberLabel);
  EXPECT_EQ(Look().field, "07095");
  game().Type("007");
  EXPECT_NE(Look().FindText("007"), nullptr);
  // Opens the field again, so that Play is tapped while it is open.
  game().Tap(kNumberLabel);

  // Neither the open field, nor the title, nor a second tap can change what has been recorded.
  const Vec2 play = Look().FindImage("play.png")->centre;
  game().Tap(play);
  game().Tap(play);
  EXPECT_EQ(Look().field, std::nullopt);
  game().Press(kTitle);
  WaitForScene("languagescreen");
  // One row in spite of two taps. The time is that of the visit, 09:35:00, although 3.5 seconds
  // have passed since, and the number keeps its zeros as text while its value is 7.
  EXPECT_THAT(Sql("SELECT * FROM gameresults"),
              ElementsAre("1|2026-03-07|09:35:00|20260307093500|007|0|0|0|English|0"));
  EXPECT_EQ(shared().game.OriginalSeed.text, "007");
  EXPECT_EQ(shared().game.GameSeed.value, 7);

  shared().game.score = 99;
  game().GoTo("mainmenu");
  EXPECT_EQ(number(), "07095");
  // The id is formed anew from the time of the second visit, four seconds after the first, so two
  // games do not share one.
  EXPECT_EQ(shared().game.GameID, "20260307093504");
  EXPECT_EQ(shared().game.score, 0);
}

TEST_F(MainMenuTest, HoldingTheTitleShufflesTheNumberUntilTheFingerMoves) {
  Launch();
  game().Press(kTitle);
  // A copy, as the text behind number() changes while the finger is held.
  const std::string first = number();
  game().Wait(100);
  const std::string last = number();
  EXPECT_NE(last, first);
  // Moving by 5 is enough to end the shuffling: another 100 ms later the number is still the last
  // one seen.
  game().Move(kTitle + Vec2{5, 0});
  game().Wait(100);
  EXPECT_NE(Look().FindText(last), nullptr);
  EXPECT_EQ(shared().game.OriginalSeed.text, last);
}

TEST_F(MainMenuTest, ANameIsTakenOnlyWhenConfirmedAndItsLabelShrinksToFit) {
  Launch();
  game().Tap(kPlayerLabel);
  game().Wait(600);
  game().Key("backspace");
  game().Key("enter");
  // An empty string is an open field without text, while nullopt would be a closed one. So Enter
  // has not accepted an empty name, and the next tap brings back unknown1.
  EXPECT_EQ(Look().field, "");
  game().Tap(kPlayerLabel);
  EXPECT_EQ(Look().field, "unknown1");
  game().Tap(kPlayerLabel);
  game().Wait(600);
  EXPECT_EQ(Look().field, std::nullopt);

  game().Tap(kPlayerLabel);
  game().Turn(Orientation::kLandscapeLeft);
  EXPECT_EQ(Look().FindText("unknown1")->centre, (Vec2{480, 160}));
  const std::string name = "Zoë & A=B " + std::string(60, 'W');
  game().Type(name);
  game().Turn(Orientation::kPortrait);
  // The label is found by the full name, so the text has been made smaller and not cut.
  EXPECT_LT(Look().FindText(name)->bounds().width, 640);
  Launch();
  EXPECT_NE(Look().FindText(name), nullptr);
}

TEST_F(MainMenuTest, TheSwitchesSetAndStoreTheVolumes) {
  Launch();
  // Each picture is tapped twice in a row, and the stored volumes are 0 at the end, so the second
  // tap does not switch the sound back on.
  for (const char* picture : {"btnVolume.png", "btnVolume.png", "btnMusic.png", "btnMusic.png"}) {
    game().Tap(picture);
  }
  EXPECT_FALSE(game().engine().audio.IsPlaying(channel::kMusic));
  // The sound goes off only after its click, by when the menu may be gone.
  EXPECT_GT(Volume(6), 0);
  game().GoTo("options");
  game().Wait(400);
  EXPECT_EQ(Volume(32), 0);
  EXPECT_THAT(SettingsFile(), HasSubstr("SettingMusicVol0\nSettingGameVolume0\n"));

  game().Tap("play.png");
  WaitForScene("mainmenu");
  game().Tap("btnNoSound.png");
  game().Tap("btnNoMusic.png");
  EXPECT_TRUE(game().engine().audio.IsPlaying(channel::kMusic));
  EXPECT_EQ(Volume(2), 1);
  // Switching on sets fixed volumes and does not go back to the 0.4 and 0.8 of a first launch.
  EXPECT_THAT(SettingsFile(), HasSubstr("SettingMusicVol0.71428572\nSettingGameVolume1\n"));
  game().Wait(700);
  EXPECT_TRUE(Shows("btnVolume.png") && Shows("btnMusic.png"));
  EXPECT_FALSE(Shows("btnNoSound.png") || Shows("btnNoMusic.png"));
}

TEST_F(MainMenuTest, EachWayOutClicksOnceAndLetsNoOtherButtonAct) {
  Launch({"--device", "iphone", "--multiplayer-version"});
  shared().settings.UseGameCenter = true;
  const std::tuple<std::string, int, std::string> ways[] = {
      {"btnhelp.png", 20, "helpscreen"},
      {"options.png", 4, "statisticstoday"},
      {"btnleaderboard.png", 4, "leaderboardbesttoday"},
      {"btngamecenter.png", 4, "gamecenter"},
      {"btnMultiplayer.png", 4, "multiplayerscreen"},
  };
  for (const auto& [picture, click_channel, destination] : ways) {
    game().GoTo("mainmenu");
    // Taken before any tap, because the places are needed even if the pictures change. It also
    // empties the list of started sounds, so the next dump holds the click alone.
    const ScreenDump menu = game().Dump();
    // The way out is tapped twice and then Play once. One sound, the right destination and an
    // empty table at the end show that only the first tap counted.
    for (const std::string& each : {picture, picture, std::string("play.png")}) {
      game().Tap(menu.FindImage(each)->centre);
    }
    EXPECT_THAT(game().Dump().sounds, ElementsAre(StartedSound{click_channel, "Snd_clock.wav"}));
    WaitForScene(destination);
  }
  EXPECT_THAT(Sql("SELECT * FROM gameresults"), IsEmpty());
}

TEST_F(MainMenuTest, ItShowsWhatTheBuildAndTheDeviceOfferAndTheLogoOnlyOnce) {
  Launch({"--show-ads"});
  EXPECT_NE(Look().FindText("Advertising space"), nullptr);
  for (const char* picture : {"btngamecenter.png", "btnMultiplayer.png", "btnfacebook.png",
                              "btnopenfeint.png", "btnpapaya.png", "exit.png"}) {
    EXPECT_FALSE(Shows(picture)) << picture;
  }
  // The loop variable is a std::string so that the comparison with "play" is by content and not by
  // pointer.
  for (const std::string name : {"statistics", "play"}) {
    game().GoTo(name);
    game().Wait(1);
    EXPECT_EQ(Look().FindText("Advertising space") != nullptr, name == "play");
  }

  Launch({"--device", "iphone", "--social-support=false"});
  EXPECT_FALSE(Shows("btngamecenter.png") || Shows("btnleaderboard.png"));
  EXPECT_THAT(Look().TextsIn("FONT13"), Contains("8"));
  // By now the logo has run its course. The turn lays the menu out again, and the missing 8 shows
  // that the logo does not start over.
  game().Wait(5600);
  game().Turn(Orientation::kLandscapeLeft);
  EXPECT_THAT(Look().TextsIn("FONT13"), ElementsAre("1", "2"));
}

TEST_F(MainMenuTest, TheDormantButtonsWork) {
  Launch();
  // OpenFeint stands last because its Yes leaves the menu, which the check of changing() and the
  // wait after the loop rely on.
  const std::tuple<MenuButton, std::string, std::string> opt_ins[] = {
      {MenuButton::kFacebook, "Use Facebook?", "SettingUseFaceBooktrue"},
      {MenuButton::kPapaya, "Use Papaya?", "SettingUsePapayatrue"},
      {MenuButton::kOpenFeint, "Use Openfeint?", "SettingUseOpenFeinttrue"},
  };
  for (const auto& [button, question, stored] : opt_ins) {
    PressOnFreshMenu(button);
    EXPECT_EQ(Look().alerts.at(0).title, question);
    game().Answer("Yes");
    EXPECT_THAT(SettingsFile(), HasSubstr(stored));
    EXPECT_EQ(game().engine().scenes.changing(), button == MenuButton::kOpenFeint);
  }
  WaitForScene("openfeintscreen");
  EXPECT_TRUE(shared().networks.loggedIntoPAP && shared().networks.loggedIntoOPEN);
  // Having been agreed to above, Papaya now opens its screen without asking.
  PressOnFreshMenu(MenuButton::kPapaya);
  WaitForScene("papaya");

  PressOnFreshMenu(MenuButton::kExit);
  EXPECT_FALSE(game().engine().exit_requested());
  // The exit is delayed after the press, so it is not yet requested at once but is after 350 ms.
  game().Wait(350);
  EXPECT_TRUE(game().engine().exit_requested());
}

}  // namespace
}  // namespace quillomar
