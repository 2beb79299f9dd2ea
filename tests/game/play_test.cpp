/*
 * Plays levels of the game by taps, keys and waits on the game's own clock, then checks what is
 * drawn, heard, written to disk or stored. Tests usually begin with Start, which enters a game
 * with a fixed number, so that the same letters fall in each run and exact figures can be
 * expected. Start also notes the moment of entry, from which WaitUntilSecond measures, and creates
 * the player that spells words with falling letters. It therefore has to run before
 * WaitUntilSecond, Accept or a direct use of player_. Tests that need another way in call Launch
 * and go to the scene themselves, and some set the shared game state directly to reach a case
 * quickly.
 */
#include <fmt/format.h>

#include <functional>

#include "core/charsets.h"
#include "drive/commands.h"
#include "drive/test_player.h"
#include "game/game_test.h"
#include "play/play_scene.h"

namespace quillomar {
namespace {

using platform::Orientation;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// It deals JECXTPAUIFWMIOVHNWI, a clock, ZG, a bomb and a net.
constexpr char kGame[] = "2107";
// One fixed point that serves two purposes: tests tap it directly, and TapLetterOver waits for a
// letter to fall across it.
constexpr Vec2 kCorner{576, 896};

class PlayTest : public GameTest {
 protected:
  // The order matters: the clock is read after the level has been entered, so that second 0 is the
  // entry and not the launch, and the player is made last, from the game that is by then running.
  void Start(const std::vector<std::string>& options = {}) {
    Launch(options);
    StartGame(kGame);
    entered_ = Look().clock;
    player_.emplace(game());
  }

  // Takes a moment counted from entry, not a length. With entered_ at 5000 and the clock at 7000,
  // second 10.2 waits 5000 + 10200 - 7000 = 8200 ms. Calls within a level must go forward in time,
  // as a moment already past gives a negative wait.
  void WaitUntilSecond(double second) { game().Wait(entered_ + second * 1000 - Look().clock); }
  void Accept(const std::string& word) {
    // A failed ASSERT leaves just this helper: the tick is then not tapped, but the calling test
    // goes on.
    ASSERT_TRUE(player_->Spell(word));
    game().Tap("tick.png");
  }

  // "score/target time left", with the clock's colour and the seconds played.
  std::string Hud() {
    // One dump serves the whole line, so the numbers belong to the same moment.
    const ScreenDump screen = Look();
    // The clock's colour is told by which of two charsets its text is drawn in: no text in the
    // green one means red. The at(0) calls throw if a number is not on the screen, so Hud is for
    // use while the level is shown.
    const auto green = screen.TextsIn(kGreenClockCharset);
    return fmt::format("{}/{} {} {} {}", screen.TextsIn(kScoreCharset).at(0),
                       screen.TextsIn(kQualifyCharset).at(0), green.empty() ? "red" : "green",
                       (green.empty() ? screen.TextsIn(kRedClockCharset) : green).at(0),
                       screen.TextsIn(kTimeSoFarCharset).at(0));
  }
  bool Says(const std::string& text) { return Look().FindText(text) != nullptr; }
  bool IsPlaying(int channel) { return game().engine().audio.IsPlaying(channel); }

  std::vector<ShownObject> Letters() {
    std::vector<ShownObject> letters = Look().objects;
    // Banners share the falling letters' charset, so the length test drops GO or GAME|OVER; a
    // one-character banner such as 3 would pass. The charset is compared first because text is
    // optional and may be read only where there is one.
    std::erase_if(letters, [](const ShownObject& object) {
      return object.charset != "FONT_FALLING_LETTER" || object.text->size() != 1;
    });
    return letters;
  }
  // Taps the first letter that falls over that point, and returns it.
  std::string TapLetterOver(Vec2 point) {
    // Looks again after each millisecond, for at most 3000 looks, so a letter is caught as soon as
    // it covers the point. An empty result means that none came in time, which callers must check.
    for (int frame = 0; frame < 3000; ++frame, game().Wait(1)) {
      for (const ShownObject& letter : Letters()) {
        // Letters not yet, or no longer, at full size are passed over.
        if (letter.scale < 0.99 || !letter.bounds().Contains(point)) continue;
        game().Tap(letter.centre);
        return letter.text.value();
      }
    }
    return "";
  }

  // The game clock, in milliseconds, when the level was entered. A test that enters a second level
  // has to set it again.
  double entered_ = 0;
  // Empty until Start, because the player needs a launched game.
  std::optional<TestPlayer> player_;
};

TEST_F(PlayTest, ALevelWithoutAWordRunsToItsTimetable) {
  // Rows must be in order of time. They stand in close pairs around a change, such as 24.9 and
  // 25.1, to pin it to a fifth of a second. Play time begins 5 seconds after entry, so second 25.1
  // shows 20 played and 10 left, in red. The clock is empty at 35, and 3 more seconds pass before
  // GAME OVER.
  const struct {
    double second;
    std::string hud;
    std::string banner;
    std::string spoken;
  } timetable[] = {
      {0.9, "0/50 green 30 0", "", ""},
      {1.1, "0/50 green 30 0", "3", "three"},
      {3.1, "0/50 green 30 0", "1", "two one"},
      {4.1, "0/50 green 30 0", "GO", "go"},
      {6.1, "0/50 green 29 1", "", ""},
      {24.9, "0/50 green 11 19", "", ""},
      {25.1, "0/50 red 10 20", "", ""},
      {35.1, "0/50 red 0 30", "", "five four three two one"},
      {37.9, "0/50 red 0 30", "", ""},
      {38.1, "0/50 red 0 30", "GAME|OVER", "gameover"},
      {40.9, "0/50 red 0 30", "GAME|OVER", ""},
  };
  Start();
  for (const auto& [second, hud, banner, spoken] : timetable) {
    SCOPED_TRACE(second);
    WaitUntilSecond(second);
    std::vector<std::string> words;
    // Each row expects just the words begun since the row before: at 3.1 these are two and one, as
    // three was already heard at 1.1.
    for (const StartedSound& sound : game().Dump().sounds) {
      // The prefix is 12 characters long, and stem drops the extension, which leaves the spoken
      // word.
      if (sound.file.starts_with("Snd_English_"))
        words.push_back(Path(sound.file.substr(12)).stem());
    }
    EXPECT_EQ(fmt::to_string(fmt::join(words, " ")), spoken);
    EXPECT_EQ(Hud(), hud);
    EXPECT_EQ(Look().TextsIn("FONT_FALLING_LETTER").back(), banner);
    EXPECT_EQ(Shows("pause.png"), second > 1 && second < 38);
  }
  // Once the banner is up, the back key must not open the pause panel.
  game().Key("back");
  EXPECT_FALSE(Shows("unpause.png"));
  WaitForScene("gameover", 600);
  // The stored time is the 30 seconds of play, without the countdown before it or the grace
  // seconds after it.
  EXPECT_EQ(shared().game.GameTime, 30);
}

TEST_F(PlayTest, AGameNumberDealsTheSameAtEveryRateWhateverElseDiffers) {
  const auto deal = [this](int level, const std::string& seed) {
    Launch({"--seed", seed});
    // The two runs compared enter the level at different clock times, 37 and 74 ms later, besides
    // having different seeds. Neither may change what falls or where.
    game().Wait(std::stoi(seed) * 37);
    shared().game.level = level;
    game().GoTo("play");
    std::string dealt;
    for (int second = 0; second < 20; ++second) {
      game().Wait(1000);
      // Positions are recorded along with the letters, so a difference in falling speed or column
      // would show too.
      for (const ShownObject& letter : Letters()) {
        dealt += fmt::format("{} {} {} ", *letter.text, letter.centre.x, letter.centre.y);
      }
    }
    return dealt;
  };
  for (const int level : {1, 2, 7, 13}) EXPECT_EQ(deal(level, "1"), deal(level, "2")) << level;
  // Guards against an equality that holds for a trivial reason, such as both strings being empty.
  EXPECT_NE(deal(1, "1"), deal(2, "1"));
}

TEST_F(PlayTest, AnAcceptedWordBuysPointsAndTimeAndIsStoredAndHonoured) {
  Start();
  ASSERT_TRUE(player_->Spell("CA"));
  EXPECT_THAT(Heard(channel::kWordGrows), ElementsAre("Snd_hit01.wav", "Snd_hit02.wav"));
  // Two letters are too few to accept: the word gets its tick only after the third.
  EXPECT_FALSE(Shows("tick.png"));
  EXPECT_THAT(Look().TextsIn("FONT14"), ElementsAre(StartsWith("CA")));
  ASSERT_TRUE(player_->Take('T'));
  WaitUntilSecond(10.2);
  // The word must be accepted once although the point is tapped twice: the score becomes 5, not
  // 10, and worddata gets a single row.
  game().Tap(kCorner);
  game().Tap(kCorner);
  game().Wait(600);

  // At second 10.8 the level has run for 5 whole seconds. That leaves 25 of the 30, so the word
  // has bought 6 more; its 5 points also bring the target from 50 down to 45.
  EXPECT_EQ(Hud(), "5/45 green 31 5");
  EXPECT_TRUE(Says("3 LETTER WORD ACHIEVEMENT "));
  EXPECT_EQ(std::ranges::count(Look().objects, "coin.png", &ShownObject::image), 5);
  EXPECT_THAT(Sql("SELECT * FROM worddata"),
              ElementsAre("1|2026-03-07|09:35:15|20260307093500|2378|CAT|5|1|English"));
  EXPECT_THAT(platform::ReadFile(documents() / "Achievements.txt").value(),
              HasSubstr("3letterwordtrue"));
  game().Wait(3500);
  EXPECT_FALSE(Says("3 LETTER WORD ACHIEVEMENT "));
}

TEST_F(PlayTest, AfterTwoBadLettersTheCrossMustTakeBothBackOrTheNextOneExplodes) {
  Start();
  WaitUntilSecond(9);
  ASSERT_TRUE(player_->Spell("JXC"));
  EXPECT_TRUE(Says("NEVER MATCH"));
  // One tap on the cross is not enough: the T taken next does not join the word, which still reads
  // JX. The second tap clears the warning.
  game().Tap("cross.png");
  ASSERT_TRUE(player_->Take('T'));
  EXPECT_EQ(player_->WordShown(), "JX");
  game().Tap("cross.png");
  EXPECT_FALSE(Says("NEVER MATCH"));

  // Bad letters pile up again here until one explodes, which empties the word and takes the cross
  // away with it.
  ASSERT_TRUE(player_->Spell("TPA"));
  EXPECT_THAT(Heard(channel::kExplosion), ElementsAre(StartsWith("Snd_explosion")));
  EXPECT_EQ(player_->WordShown(), "");
  EXPECT_FALSE(Shows("cross.png"));
}

TEST_F(PlayTest, AClockAddsTimeAndABombDuringACountUpLeavesTheTrueNumbers) {
  Start();
  ASSERT_TRUE(player_->Spell("CAT"));
  WaitUntilSecond(17.1);
  EXPECT_EQ(Hud(), "0/50 green 18 12");
  ASSERT_TRUE(player_->Take("time.png"));
  // The clock object adds 6 seconds to the time left, 18 to 24, while the time played stays at 12.
  EXPECT_EQ(Hud(), "0/50 green 24 12");

  // Set behind the game's back, so that the count starts from a score known to the test.
  shared().game.score = 20;
  WaitUntilSecond(18.5);
  game().Tap("tick.png");
  game().Wait(200);
  // The bomb comes 200 ms after the tick, while the numbers are still running. CAT alone would
  // lead to 25/45; with the bomb the display has to settle at 20/50 and not stop at a value on the
  // way.
  game().Tap("bomb.png");
  game().Wait(1000);
  EXPECT_THAT(Hud(), StartsWith("20/50 "));
}

TEST_F(PlayTest, TheNetHoldsAStillPileForSevenSecondsOfPlay) {
  Start();
  ASSERT_TRUE(player_->Await("net.png"));
  game().Wait(3000);
  game().Key("back");
  const std::string hud = Hud();
  const Vec2 held = Letters().at(0).centre;
  // A minute of pause must not use up the net. It has been out for 3 seconds of play, and 3.8 more
  // after resuming make 6.8, just short of its seven; the last 2 seconds take it to 8.8, past the
  // end.
  game().Wait(60000);
  EXPECT_FALSE(IsPlaying(channel::kWalls));
  EXPECT_EQ(Hud(), hud);
  EXPECT_EQ(Letters().at(0).centre, held);

  game().Key("back");
  game().Wait(3800);
  EXPECT_TRUE(IsPlaying(channel::kWalls));
  // Heights grow downwards, so the lowest letter has the largest y. Letters below full size count
  // as 0 and cannot win. At least one letter has to be on the screen, since the maximum of an
  // empty range is undefined.
  const auto lowest = [this] {
    return std::ranges::max(
               Letters(), {},
               [](const ShownObject& letter) { return letter.scale > 0.99 ? letter.centre.y : 0; })
        .centre.y;
  };
  EXPECT_NEAR(lowest(), 780, 20);
  game().Wait(2000);
  EXPECT_FALSE(IsPlaying(channel::kWalls));
  EXPECT_GT(lowest(), 850);
}

TEST_F(PlayTest, SpentBlastsDoNotAddUpUntilTheDealingStops) {
  Start();
  // A separate field is built beside the level's own, with its own scope and dealer, so its size
  // depends on nothing but the calls below. It is declared last and so destroyed first, before the
  // dealer and scope it was built with.
  Scope scope(game().engine().loop);
  Dealer dealer(shared().RandomNumbers, 1, Language::kEnglish);
  FallingField field(scope, game().engine().stage.native_layer(), shared().screen, dealer,
                     {"FONT_FALLING_LETTER", 2, 0});
  field.DealNextObject(true);
  for (int i = 0; i < 10; ++i) field.AddBlast({320, 1400});
  game().Wait(1100);
  // The one object left is the one dealt; the ten blasts are over by now and must have been
  // removed, though nothing more was dealt.
  EXPECT_EQ(field.size(), 1);
}

TEST_F(PlayTest, AButtonThatComesLateComesOnlyIfItsReasonStillHolds) {
  Start();
  ASSERT_NE(TapLetterOver(kCorner), "");
  EXPECT_FALSE(Shows("cross.png"));
  game().Wait(320);
  ASSERT_TRUE(Shows("cross.png"));

  // A second letter is in the word, and two taps on the cross take both back. The cross must then
  // be gone, and a showing that was still due must not bring it back 320 ms later.
  ASSERT_NE(TapLetterOver(kCorner), "");
  game().Tap("cross.png");
  game().Tap("cross.png");
  game().Wait(320);
  EXPECT_FALSE(Shows("cross.png"));
}

TEST_F(PlayTest, AWordInTheGraceSecondsStillCountsAndCanWinTheLevel) {
  Start();
  ASSERT_TRUE(player_->Spell("CAT"));
  // Second 37.5 lies between the clock running out at 35 and the end at 38. The word puts time
  // back on the clock, but the time played stays at 30.
  WaitUntilSecond(37.5);
  game().Tap("tick.png");
  EXPECT_THAT(Hud(), EndsWith("red 4 30"));

  shared().game.QualifyPoints = -5;
  shared().game.GameSeed = GameNumber::Of(2107);
  game().GoTo("play");
  // The level starts anew, so its seconds have to be counted from here; measured from the first
  // entry, second 37.9 would be over before CAT is spelt.
  entered_ = Look().clock;
  ASSERT_TRUE(player_->Spell("CAT"));
  WaitUntilSecond(37.9);
  game().Tap("tick.png");
  EXPECT_TRUE(Says("LEVEL|COMPLETE"));
  WaitForScene("menu", 3500);
}

TEST_F(PlayTest, TheHudKeepsItsNumbersApartAtTheirLongest) {
  for (const char* option : {"--landscape=false", "--landscape", "--show-ads"}) {
    Launch({option});
    GameState& state = shared().game;
    // Numbers that all begin with 8 can be picked out of the other texts below. Four digits for
    // the score and three for the time and the target are the lengths to be fitted.
    state.score = 8888;
    state.LevelTime = state.QualifyPoints = 878;
    game().GoTo("play");
    // After 2 seconds the pause button has come, but the clock has not started to run, so it still
    // reads 878.
    game().Wait(2000);
    std::vector<Rect> numbers;
    for (const ShownObject& object : Look().objects) {
      if (object.text && object.text->starts_with('8')) numbers.push_back(object.bounds());
    }
    ASSERT_EQ(numbers.size(), 3);
    numbers.push_back(Look().FindImage("pause.png")->bounds());
    for (size_t i = 0; i < numbers.size(); ++i) {
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(numbers[i].Overlaps(numbers[j])) << option << i;
    }
  }
}

TEST_F(PlayTest, SwitchesActAtOnceButAreSavedOnlyByResuming) {
  Start();
  WaitUntilSecond(2);
  game().Tap("pause.png");
  for (const char* picture : {"btnSuggestWord.png", "btnLetterPreview.png", "btnNoLoopMusic.png",
                              "btnRotateBackground.png", "btnMusicShuffle.png"}) {
    // Together with the two taps below, the rotation switch is tapped three times, which leaves it
    // false; that is the value expected in the file after resuming.
    game().Tap(picture);
  }
  // The rotation control spins for 500 ms after a tap, and takes every tap meanwhile.
  for (const bool rotating : {true, false}) {
    game().Tap("btnRotateBackground.png");
    EXPECT_EQ(shared().settings.BackgroundRotate, rotating);
  }
  const auto stored = [this] { return platform::ReadFile(documents() / "Settings.txt").value(); };
  // The switch has already been tapped, yet the file keeps the old value until the pause ends.
  EXPECT_THAT(stored(), HasSubstr("SettingSuggestWordtrue"));

  game().Tap("unpause.png");
  for (const char* line : {"SuggestWordfalse", "DoLetterPreviewfalse", "LoopSongstrue",
                           "RotateBackgroundfalse", "ShuffleSongsfalse"}) {
    EXPECT_THAT(stored(), HasSubstr(line));
  }
  ASSERT_TRUE(player_->Spell("CA"));
  // With suggestions switched off, the text that elsewhere begins with the letters taken stays
  // empty.
  EXPECT_THAT(Look().TextsIn("FONT14"), ElementsAre(""));
  for (const ShownObject& object : Look().objects) {
    EXPECT_THAT(object.image.value_or(""), Not(StartsWith("btn")));
    EXPECT_NE(object.alpha, 0.5);
  }

  game().Key("back");
  game().Tap("btnHome.png");
  game().Answer("No");
  game().Tap("btnHome.png");
  game().Answer("Yes");
  WaitForScene("mainmenu");
}

TEST_F(PlayTest, TheMusicConsoleSkipsPausesSilencesAndRestartsTheSong) {
  Start();
  WaitUntilSecond(2);
  EXPECT_THAT(Heard(channel::kMusic), ElementsAre("music1.ogg", "music10.ogg"));
  game().Key("back");
  // Returns the songs begun since the last time the channel was asked, so each press is judged by
  // itself. An empty list means that no song was started, as when a paused one goes on.
  const auto press = [this](const std::string& picture) {
    game().Tap(picture);
    game().Wait(600);
    return Heard(channel::kMusic);
  };

  EXPECT_THAT(press("btnNextTrack.png"), ElementsAre("music11.ogg"));
  EXPECT_THAT(press("btnPreviousTrack.png"), ElementsAre("music10.ogg"));
  EXPECT_THAT(press("btnPauseTrack.png"), IsEmpty());
  EXPECT_THAT(Look().TextsIn("FONT7"), ElementsAre(StartsWith("PAUSED ")));
  EXPECT_FALSE(IsPlaying(channel::kMusic));
  EXPECT_THAT(press("btnPlayTrack.png"), IsEmpty());
  EXPECT_THAT(Look().TextsIn("FONT7"), ElementsAre(StartsWith("TRACK 10    JIM REDFARN - ")));

  press("btnMusicDown.png");
  press("btnMusicDown.png");
  EXPECT_FALSE(IsPlaying(channel::kMusic));
  // Turning the music back on starts the song's file again, unlike resuming after a pause, which
  // starts nothing.
  EXPECT_THAT(press("btnNoMusic.png"), ElementsAre("music10.ogg"));
  game().Tap("btnVolumeDown.png");
  EXPECT_THAT(Heard(channel::kScreen), ElementsAre("Snd_hit05.wav"));
  EXPECT_TRUE(Shows("btnVol1.png") && Shows("btnVol5.png"));
}

TEST_F(PlayTest, AnAlertHoldsPlayWithoutThePausePanelAndAPauseOutlastsIt) {
  Start();
  WaitUntilSecond(8);
  platform::Engine& engine = game().engine();
  const struct {
    const char* name;
    bool paused;
    std::function<void()> close;
  } cases[] = {
      {"answered", false, [this] { game().Answer("OK"); }},
      {"closed by the back key", false, [this] { game().Key("back"); }},
      {"answered in a pause", true, [this] { game().Answer("OK"); }},
  };
  for (const auto& [name, paused, close] : cases) {
    SCOPED_TRACE(name);
    if (paused) game().Key("back");
    engine.alerts.Show(engine.scope, {"ERROR", "No Internet connection"});
    // Taken with the alert already up, as the picture that must not change. Suspending and waking
    // the game below must not set play going under the alert.
    const std::string held = PlayAsSeen();
    game().SetSuspended(true);
    game().SetSuspended(false);
    game().Wait(8000);
    EXPECT_EQ(PlayAsSeen(), held);
    EXPECT_EQ(Shows("unpause.png"), paused);
    EXPECT_EQ(Shows("btnHome.png"), paused);

    close();
    game().Wait(3000);
    EXPECT_THAT(Look().alerts, IsEmpty());
    EXPECT_EQ(Shows("unpause.png"), paused);
    // Play moves on after the alert closes, unless the player had paused before it came.
    EXPECT_EQ(PlayAsSeen() == held, paused);
    if (paused) game().Tap("unpause.png");
  }
  game().Wait(3000);
  // Second 8 is 3 seconds into play. The first two cases add 3 each, the paused one none, and the
  // last wait 3, which gives 12 played and 18 left; the time under the alerts is not counted.
  EXPECT_THAT(Hud(), EndsWith("green 18 12"));
}

// Each row brings the game to where it is played, from where the row before left it.
TEST_F(PlayTest, TheDriverSaysWhatHoldsTheGameRatherThanPlayItForEver) {
  Launch();
  platform::Engine& engine = game().engine();
  // Builds the driver's JSON reply. The text goes in as it is, so quotes inside it must already be
  // escaped, as in the row with the alert.
  const auto refused = [](const std::string& error) {
    return R"({"ok":false,"error":")" + error + R"("})";
  };
  const std::string played = R"({"ok":true})";
  const std::string no_level = refused("no level is being played");
  const struct {
    const char* name;
    std::function<void()> reach;
    std::string answer;
    std::string scene;
  } cases[] = {
      {"on the main menu", [] {}, no_level, "mainmenu"},
      {"while the level loads",
       [this] {
         game().Tap(Look().FindText(shared().game.GameSeed.text)->centre);
         game().Type(kGame);
         game().Tap("play.png");
         WaitForScene("loading");
       },
       played, "menu"},
      {"on the level's summary before its buttons show", [] {}, no_level, "menu"},
      {"paused",
       [this] {
         game().Wait(2000);
         game().Tap("play.png");
         WaitForScene("play");
         game().Key("back");
       },
       refused("the game is paused"), "play"},
      {"under an alert",
       [&] {
         game().Tap("unpause.png");
         engine.alerts.Show(engine.scope, {"ERROR", "No Internet connection"});
       },
       refused(R"(the alert \"ERROR\" holds the game)"), "play"},
      {"suspended",
       [this] {
         game().Answer("OK");
         game().SetSuspended(true);
       },
       refused("the game is suspended"), "play"},
      {"in a level under way", [this] { game().SetSuspended(false); }, played, "menu"},
  };
  for (const auto& [name, reach, answer, scene_after] : cases) {
    SCOPED_TRACE(name);
    reach();
    // When it is not refused, the command plays the level to its end, which is why both such rows
    // finish on the summary.
    EXPECT_EQ(Execute(game(), "play"), answer);
    EXPECT_EQ(scene(), scene_after);
  }
}

TEST_F(PlayTest, ALookUpPausesTheGameAndStepsThroughTheSites) {
  Start();
  shared().settings.DoOnLineLookup = true;
  Accept("CAT");
  EXPECT_EQ(Look().web, "http://www.wordnik.com/words/cat");
  game().Tap(kCorner);
  game().Wait(1100);
  // The pause holds back the achievement banner, which otherwise shows within 600 ms of accepting
  // CAT.
  EXPECT_FALSE(Says("3 LETTER WORD ACHIEVEMENT "));
  const std::string hud = Hud();

  game().Tap(Look().FindText("WWW.WORDNIK.COM")->centre);
  game().Turn(Orientation::kLandscapeLeft);
  EXPECT_EQ(Look().web, "http://www.thefreedictionary.com/cat");
  // One step has been made above; eight more lead round to the first site again.
  for (int i = 0; i < 8; ++i) game().Tap(Vec2{480, 555});
  game().Turn(Orientation::kPortrait);
  game().Wait(5000);
  EXPECT_TRUE(Says("WWW.WORDNIK.COM"));
  EXPECT_EQ(Hud(), hud);
  game().Tap("unpause.png");
  EXPECT_EQ(Look().web, std::nullopt);

  // Resumed before its button has come, which then stays away.
  while (!player_->PlayWord()) ASSERT_EQ(scene(), "play");
  // Pressed while the look-up's pause is new, this resumes the game; the button that was still on
  // its way must not turn up over running play.
  game().Key("back");
  game().Wait(1100);
  EXPECT_FALSE(Shows("unpause.png"));
}

TEST_F(PlayTest, SharingSendsThePictureAndPutsTheOverlayBack) {
  Start();
  shared().settings.UseFaceBook = true;
  game().Key("back");
  game().Tap("btnEmail.png");
  // The buttons are hidden so that they are not in the picture; the last check wants them back,
  // even after a failed post.
  EXPECT_FALSE(Shows("btnEmail.png"));
  game().Wait(120);
  EXPECT_THAT(platform::ReadFile(Look().mail.value()).value(),
              HasSubstr("Subject: Quillomar -  2378 0"));
  EXPECT_TRUE(platform::FileExists(home_ / "album/Quillomar -  2378 0.jpg"));

  game().Tap("btnfacebook.png");
  game().Wait(500);
  EXPECT_EQ(Look().alerts.at(0).title, "ERROR");
  EXPECT_TRUE(Shows("btnEmail.png") && Shows("unpause.png"));
}

TEST_F(PlayTest, TheSystemFontVariantDrawsTheWordRowInIt) {
  Start({"--use-system-fonts"});
  ASSERT_TRUE(player_->Spell("CAT"));
  EXPECT_THAT(Look().TextsIn(""), ElementsAre(StartsWith("CAT"), "5", "", "CAT", ""));
}

TEST_F(PlayTest, TheSpareLookUpOperationsWork) {
  Launch();
  platform::Engine& engine = game().engine();
  const Dictionary no_words;
  PlayScene play(shared(), no_words);
  play.PauseForLookUp();
  EXPECT_TRUE(Shows("unpause.png") && Shows("btnNoOnlineLookUp.png"));

  // An eighth of CLOCKS_PER_SEC is 0.125 seconds, whatever the platform's tick rate.
  EXPECT_EQ(LookUpStopwatch{0}.Stop(CLOCKS_PER_SEC / 8), "0.12500 SECS");

  PlaySpokenWord(engine, Language::kEnglish, "DOG", {.is_error = true});
  PlaySpokenWord(engine, Language::kEnglish, "CAT", {});
  EXPECT_THAT(Heard(channel::kSpokenWord), ElementsAre("cat.wav"));

  SavedPageListener pages(engine.scope, engine, shared().screen);
  pages.OnGameResumed();
  // The first response after a resume opens no page; the second does.
  pages.OnResponse({});
  EXPECT_EQ(Look().web, std::nullopt);
  pages.OnResponse({});
  EXPECT_EQ(Look().web, documents() / "");

  EXPECT_TRUE(DoScreenShot(shared(), "stage.png"));
  EXPECT_TRUE(platform::Bitmap::Load(documents() / "stage.png"));
}

}  // namespace
}  // namespace quillomar
