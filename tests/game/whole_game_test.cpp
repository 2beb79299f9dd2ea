/*
 * Plays the launched game from end to end with taps and simulated time, then compares the screen,
 * the sounds and the database with what was played. TestPlayer wins levels and returns its words,
 * from which the tests work out the rows they expect. WaitForScene carries the game from one scene
 * to the next, and a tap on a button has to come after the scene that shows it. The later tests
 * walk through the languages, scenes and devices to check that texts and buttons fit.
 */
#include <fmt/format.h>

#include <map>

#include "core/charsets.h"
#include "core/helpers.h"
#include "core/phrases.h"
#include "dictionary/loading_scene.h"
#include "drive/test_player.h"
#include "game/game_test.h"
#include "play/word_builder.h"

namespace quillomar {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class WholeGameTest : public GameTest {
 protected:
  void PlayOn() {
    // The summary ignores its button at first, so the tap waits two seconds.
    game().Wait(2000);
    game().Tap("play.png");
    WaitForScene("play");
  }

  // From the main menu, by way of the language screen, to the first frame of level 1.
  void StartIn(Language language) {
    game().Tap("play.png");
    WaitForScene("languagescreen");
    // Swipes left by 100 units at a time until the language's key is on the screen. The language
    // must be one that the screen offers, as the loop ends in no other way.
    while (Look().FindText(LanguageKey(language)) == nullptr) {
      game().Press({400, 700});
      game().Move({300, 700});
      game().Release();
    }
    game().Tap("play.png");
    game().Settle();
    WaitForScene("play");
  }

  // Every text on the screen has all its glyphs and, unless it scrolls, lies within the sides.
  void ExpectTextsToFit() {
    const ScreenDump screen = Look();
    for (const ShownObject& object : screen.objects) {
      // Objects without a charset are passed over before their text is dereferenced.
      if (object.charset.empty()) continue;
      SCOPED_TRACE(screen.scene + ": " + *object.text);
      const platform::Charset& charset = game().engine().stage.charsets().Get(object.charset);
      // A space and the line break '|' need no glyph.
      for (const char c : *object.text) EXPECT_TRUE(c == ' ' || c == '|' || charset.Find(c)) << c;
      // These skip only the check of the sides; their glyphs have been checked by now.
      if (object.charset.starts_with("FONT7") || object.text->size() < 2) continue;
      EXPECT_GE(object.bounds().left, -0.01);
      EXPECT_LE(object.bounds().right(), screen.size.x + 0.01);
    }
  }
};

TEST_F(WholeGameTest, TwoLevelsWonAndOneLostLeaveExactlyWhatWasPlayed) {
  Launch();
  StartGame("2107");
  TestPlayer player(game());
  std::vector<std::string> word_rows;
  std::vector<std::string> level_rows;
  int total = 0;
  for (int level = 1; level <= 2; ++level) {
    const std::vector<std::string> words = player.PlayLevel();
    WaitForScene("menu");
    int points = 0;
    for (const std::string& word : words) {
      points += WordScore(word);
      // Each level's seed moves on by 271 from the game's: 2107 gives 2378 for level 1 and 2649
      // for level 2.
      word_rows.push_back(
          fmt::format("{}|{}|{}|{}", level, 2107 + 271 * level, word, WordScore(word)));
    }
    // The points needed rise with the level: 50 for the first and 60 for the second.
    EXPECT_GE(points, 40 + 10 * level);
    level_rows.push_back(fmt::format("{}|{}|{}", level, words.size(), points));
    total += points;
    // A tap made as soon as the summary appears must have no effect; PlayOn waits and taps again.
    game().Tap("play.png");
    EXPECT_FALSE(game().engine().scenes.changing()) << "the summary is not ready yet";
    PlayOn();
  }
  EXPECT_EQ(shared().game.GameSpeed, 4);
  // Nobody plays the third level, so it runs out of time and leaves a result of no words and no
  // points.
  WaitForScene("gameover", 42000);
  level_rows.emplace_back("3|0|0");

  game().Wait(2000);
  const Vec2 again = Look().FindImage("play.png")->centre;
  // The second tap finds the scene already changing and must not start another game. The query on
  // gameresults below would show it as a third row.
  game().Tap(again);
  game().Tap(again);
  WaitForScene("loading");
  EXPECT_NE(Look().FindText("GET READY"), nullptr);
  WaitForScene("gameover", 47000);
  game().Tap("btnHome.png");
  WaitForScene("mainmenu");
  level_rows.emplace_back("1|0|0");

  EXPECT_EQ(Sql("SELECT level, gameseed, word, score FROM worddata"), word_rows);
  EXPECT_EQ(Sql("SELECT levelid, words, score FROM levelresults"), level_rows);
  // The last column is the game's time less the sum of its levels' times, so 0 means that they
  // agree. The second game's seed, 2920, is that of the lost third level: 2107 + 3 * 271.
  EXPECT_THAT(Sql("SELECT gameseed, words, score, gametime - (SELECT sum(leveltime)"
                  " FROM levelresults WHERE gameid = g.gameid) FROM gameresults AS g"),
              ElementsAre(fmt::format("2107|{}|{}|0", word_rows.size(), total), "2920|0|0|0"));

  game().Settle();
  for (const char* board :
       {"leaderboardbesttoday", "leaderboardbestweek", "leaderboardbestscores"}) {
    game().GoTo(board);
    game().Settle();
    // Both games are listed, the replay with its score of 0. The text starts with '|', so its
    // first line is empty.
    EXPECT_THAT(Look().TextsIn("FONT12"),
                ElementsAre("|01 UNKNOWN1|02 UNKNOWN1", fmt::format("|{}|0", total)));
  }
}

TEST_F(WholeGameTest, TheLoadingSceneHoldsTheMusicAndAMissingFileIsToldUntilAnswered) {
  // A content folder made of links lets the test take two files away from the game while the rest
  // stay in place.
  const Path resources = home_ / "content/resources";
  std::filesystem::create_directories(resources);
  for (const auto& file : std::filesystem::directory_iterator(QUILLOMAR_BUILD_DIR "/resources")) {
    std::filesystem::create_symlink(file, resources / file.path().filename());
  }
  for (const char* name : {"EnglishB.txt", "EnglishD.txt"}) platform::RemoveFile(resources / name);
  Launch({"--content", home_ / "content"});
  ::testing::internal::CaptureStderr();
  game().Tap("play.png");
  WaitForScene("loading");
  game().Dump();

  // Each of the 26 steps waits its 100 ms and one more frame.
  const double entered = Look().clock;
  while (Look().FindText("100%") == nullptr && Look().clock < entered + 5000) game().Wait(1);
  // 26 steps of 100 ms and a frame of about 16.7 ms come to some 3033 ms. The loop above gives up
  // after 5000 ms, so a scene that hangs fails here instead of blocking the run.
  EXPECT_NEAR(Look().clock - entered, 26 * (100 + 1000.0 / 60), 50);
  // Two files are gone, but only the first is named and the other is counted.
  const std::string missing =
      "EnglishB.txt and 1 more file could not be read, so their words will not be found.";
  const ScreenDump loading = game().Dump();
  // Both alerts are up during loading. Only the second, about the missing files, is still there
  // when the play scene has run for a while.
  ASSERT_EQ(loading.alerts.size(), 2);
  EXPECT_EQ(loading.alerts[0].title, "CurrentGameLanguage = English");
  EXPECT_EQ(loading.alerts[1].message, missing);
  EXPECT_EQ(loading.web, "http://www.wordnik.com/words/test");
  EXPECT_FALSE(game().engine().audio.IsPlaying(channel::kMusic));

  WaitForScene("play");
  // The whole of the captured output is compared, so a warning printed twice would fail.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: " + missing + "\n");
  EXPECT_EQ(Look().web, std::nullopt);
  EXPECT_TRUE(game().engine().audio.IsPlaying(channel::kMusic));
  // The game waits beneath it: nothing is dealt and the count-in does not begin.
  const std::string held = PlayAsSeen();
  // Eight seconds must change nothing beneath the alert. After the answer, the same eight seconds
  // bring the clock to 27 and at least three letters into the air.
  game().Wait(8000);
  ASSERT_EQ(Look().alerts.size(), 1);
  EXPECT_EQ(Look().alerts[0].message, missing);
  EXPECT_EQ(PlayAsSeen(), held);
  EXPECT_TRUE(game().engine().audio.IsPlaying(channel::kMusic));
  game().Answer("OK");
  EXPECT_THAT(Look().alerts, IsEmpty());
  game().Wait(8000);
  EXPECT_THAT(Look().TextsIn(kGreenClockCharset), ElementsAre("27"));
  EXPECT_GE(Look().TextsIn("FONT_FALLING_LETTER").size(), 3);
}

TEST_F(WholeGameTest, EveryLanguageGetsReadyOnOneLine) {
  Launch();
  platform::Engine& engine = game().engine();
  for (const Language language : kLanguages) {
    // The language's font has to be in place before the text is built and measured with it.
    SwapForeignFont(engine.stage.charsets(), engine.resources, language);
    const auto text = engine.stage.native_layer().Add<BitmapText>(
        CharsetName(Font::kHeading, language), Say(Phrase::kGetReady, language), kLoadingTextStyle);
    EXPECT_EQ(text->line_count(), 1) << text->text();
    // A single word too long to wrap would still count as one line, so the width is checked too.
    EXPECT_LE(text->width(), kLoadingTextStyle.wrap_width) << text->text();
  }
}

TEST_F(WholeGameTest, ALevelCanBeWonInFrenchAndThenInTurkishFromDownloadedPacks) {
  Launch({"--language-support"});
  for (const Language language : {Language::kFrench, Language::kTurkish}) {
    const std::string key = LanguageKey(language);
    StartIn(language);
    const std::vector<std::string> words = TestPlayer(game()).PlayLevel();
    WaitForScene("menu");
    EXPECT_THAT(Heard(channel::kLevelEnd), ElementsAre(key + "_Snd_levelfinish.wav"));
    // Sorted by id, the rows must hold the words in the order in which they were played.
    EXPECT_EQ(Sql("SELECT word FROM worddata WHERE language = '" + key + "' ORDER BY id"), words);
    game().GoTo("mainmenu");
  }
}

TEST_F(WholeGameTest, AGamesRowTakesTheLanguageChosenForItSoEachDayCountsOnlyItsOwnGames) {
  Launch({"--language-support"});
  std::vector<std::string> rows;
  std::map<Language, std::string> figures;
  for (const Language language : {Language::kEnglish, Language::kFrench, Language::kSpanish}) {
    StartIn(language);
    const size_t words = TestPlayer(game()).PlayLevel().size();
    WaitForScene("menu");
    // Read before the game goes back to the main menu and the next one begins.
    const int seconds = shared().game.GameTime;
    rows.push_back(fmt::format("{}|{}|{}", LanguageKey(language), words, seconds));
    figures[language] = fmt::format("{}|{}", Sec2Min(seconds), words);
    game().GoTo("mainmenu");
  }
  EXPECT_EQ(Sql("SELECT language, words, gametime FROM gameresults"), rows);

  for (const auto& [language, expected] : figures) {
    // Three games in three languages were played on the same day, so a page that counted the
    // others would show larger figures. The closing bar in the pattern matters: without it, 1 word
    // would also match 12.
    shared().settings.CurrentGameLanguage = language;
    game().GoTo("statisticstoday");
    // TOTAL TIME and TOTAL WORDS, after the date's line and the two empty ones.
    EXPECT_THAT(Look().TextsIn(CharsetName(Font::kText, language)),
                Contains(StartsWith(" |||" + expected + "|")))
        << LanguageKey(language);
  }
}

TEST_F(WholeGameTest, EveryTextOfEveryLanguageCanBeDrawnAndFits) {
  for (const Language language : kLanguages) {
    SCOPED_TRACE(LanguageKey(language));
    // The file must exist before Launch for the game to start in this language. Name and value are
    // joined with nothing between them.
    platform::WriteFile(documents() / "Settings.txt",
                        "CurrentGameLanguage" + LanguageKey(language));
    Launch({"--device", "iphone"});
    platform::Charsets& charsets = game().engine().stage.charsets();
    for (const Font font : {Font::kHeading, Font::kText}) {
      // Gathers every phrase and every song's line, then erases each character that has a glyph.
      // Whatever is left besides '|' cannot be drawn; unlike in ExpectTextsToFit, a space needs a
      // glyph here.
      std::string all = "|";
      for (size_t i = 0; i < kPhraseCount; ++i) all += Say(static_cast<Phrase>(i), language);
      for (int song = 1; song <= TotalSongs; ++song) {
        shared().music.playlist.CurrentSongNumber = song;
        all += shared().music.SongLine();
      }
      std::erase_if(all, [&](char c) { return charsets.Get(CharsetName(font, language)).Find(c); });
      EXPECT_EQ(all.find_first_not_of('|'), std::string::npos) << all;
    }

    // GoTo jumps straight into play, so the game's row is added by hand first.
    shared().db.AddGame(shared().game, language, game().engine().calendar());
    game().GoTo("play");
    for (int second = 0; second < 41; ++second) {
      // Forty whole seconds and then 950 ms: the last look comes at 40,950 ms, just short of the
      // forty-first second.
      game().Wait(second == 40 ? 950 : 1000);
      ExpectTextsToFit();
    }
    for (const std::string& name : game().engine().scenes.names()) {
      game().GoTo(name);
      ExpectTextsToFit();
    }
  }
}

TEST_F(WholeGameTest, EverySceneRunsAndTurnsOnEveryDevice) {
  for (const NamedDevice& device : NamedDevices()) {
    SCOPED_TRACE(device.name);
    Launch({"--device", std::string(device.name), "--show-ads", "--release-build=false"});
    EXPECT_THAT(Look().TextsIn(""), Contains(StartsWith("ResScale:Large btnSize:128")));
    for (const std::string& name : game().engine().scenes.names()) {
      game().GoTo(name);
      for (const auto held :
           {platform::Orientation::kLandscapeRight, platform::Orientation::kPortrait}) {
        game().Turn(held);
        // Gives the scene time to settle after the turn. It must also still be the same scene
        // afterwards.
        game().Wait(800);
        const ScreenDump screen = Look();
        ASSERT_EQ(screen.scene, name);
        for (const ShownObject& object : screen.objects) {
          if (!object.image.value_or("").starts_with("btn")) continue;
          // Only the centre has to be on the stage, so a button may overhang the edge but can
          // still be tapped.
          EXPECT_TRUE(game().engine().stage.bounds().Contains(object.centre))
              << *object.image << " in " << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quillomar
