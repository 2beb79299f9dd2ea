/*
 * Checks the summary, statistics and leaderboard screens, with the mails, posts and database rows
 * made from the same results. Most tests skip playing: Accept adds words straight to the game
 * state and the database, Play wraps that into a game that ends on a result screen, and Columns or
 * MailBody reads back what the player would see. Others write rows by SQL to bring in values that
 * play would not give. The last tests lock the database file or make it read-only, to see that
 * results are kept or reported.
 */
#include <fmt/format.h>

#include "drive/test_player.h"
#include "game/game_test.h"
#include "support/bad_disk.h"
#include "support/loopback_server.h"

namespace quillomar {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;
using Words = std::vector<std::pair<std::string, int>>;

class ResultsTest : public GameTest {
 protected:
  // Does the bookkeeping of an accepted word without any play. The state is brought up to date
  // before AddWord is called with it. A days_ago above 0 dates the row back, which the tests of
  // periods rely on; the points still go to the current game and level.
  void Accept(const Words& words, int days_ago = 0, Language language = Language::kEnglish) {
    GameState& state = shared().game;
    for (const auto& [word, points] : words) {
      state.score += points;
      state.levelscore += points;
      state.GameWordsCorrect.push_back(word);
      state.LevelWordsCorrect.push_back(word);
      shared().db.AddWord(state, language, word, points,
                          game().engine().calendar() - std::chrono::days(days_ago));
    }
  }
  // Sets a game up, and ends its first level after that many seconds.
  void Play(const Words& words, int seconds, const std::string& result_scene = "gameover") {
    // Moves the clock on by a second, which the expected times show: the level's row says
    // 09:35:01, and a mail written 1.6 seconds later says 09:35:02.
    game().Wait(1000);
    game().GoTo("mainmenu");
    shared().db.AddGame(shared().game, Language::kEnglish, game().engine().calendar());
    Accept(words);
    // Both times get the same value because the game consists of a single level; the summary's two
    // blocks are therefore equal.
    shared().game.GameTime = shared().game.LastLevelTime = seconds;
    game().GoTo(result_scene);
  }

  // Each entry is a whole column of the list, with its rows divided by a bar.
  std::vector<std::string> Columns() { return Look().TextsIn("FONT12"); }
  std::vector<std::string> ColumnsOf(const std::string& name) {
    game().GoTo(name);
    return Columns();
  }
  // Gets smaller as the list moves up, which is how the tests detect gliding.
  double ColumnTop() { return Look().FindText(Columns().at(0))->bounds().top; }

  // Taps the e-mail button, and reads the draft's body back from its base 64.
  std::string MailBody() {
    // The button is not there when the screen opens, so it has to be waited for.
    game().Wait(1600);
    game().Tap("btnEmail.png");
    game().Wait(120);
    const std::string draft = platform::ReadFile(Look().mail.value()).value();
    constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string body;
    size_t bits = 0;
    int count = 0;
    // Starts at the blank line after the HTML part's headers and runs to the dash of the next
    // boundary, a character outside this alphabet. If the part or the dash is missing, at throws
    // instead of reading past the end.
    for (size_t at = draft.find("\r\n\r\n", draft.find("text/html")); draft.at(at) != '-'; ++at) {
      // Line breaks and padding carry no bits.
      if (kDigits.find(draft[at]) == std::string_view::npos) continue;
      bits = bits << 6 | kDigits.find(draft[at]);
      count += 6;
      // Six bits come in per digit and a byte goes out once eight are there. For "Q0FU" the digits
      // 16 and 52 give 12 bits; shifted right by 4 they yield C, and 4 bits wait for the next
      // digit. Older bits need no clearing, as the cast keeps the low eight.
      if (count >= 8) body += static_cast<char>(bits >> (count -= 8));
    }
    return body;
  }
};

TEST_F(ResultsTest, TheSummaryShowsStoresAndMailsTheLevelsFigures) {
  Launch();
  Play({{"CAT", 5}, {"ZEBRA", 16}, {"DOGS", 6}, {"HORSE", 8}, {"TREES", 5}}, 30, "menu");

  const std::string averages = "PER MIN|AVG LENGTH|AVG SCORE|QUILLOMAR||";
  // Five words with 40 points in half a minute make 10.00 a minute; 22 letters make an average of
  // 4.40, and 40 / 5 is 8.00. The last figure agrees with length times score plus pace: 4.40 *
  // 8.00 + 10.00 = 45.20.
  const std::string figures = "0M 30S|40|5|10.00|4.40|8.00|45.20||";
  // The best words run by falling score across both columns: ZEBRA 16 on top, then HORSE and DOGS,
  // then CAT and TREES.
  EXPECT_THAT(Columns(), ElementsAre("LEVEL TIME|LEVEL POINTS|LEVEL WORDS|" + averages +
                                         "TOTAL TIME|TOTAL POINTS|TOTAL WORDS|" + averages +
                                         "BEST  ZEBRA||HORSE 8|CAT 5|",
                                     figures + figures + "16||DOGS 6|TREES 5|"));
  EXPECT_THAT(Sql("SELECT * FROM levelresults"),
              ElementsAre("1|2026-03-07|09:35:01|20260307093501|1|5|40|30|English|45.20"));
  EXPECT_FALSE(Shows("btnEmail.png"));
  EXPECT_THAT(MailBody(),
              AllOf(StartsWith("<html><body>Sat Mar  7 09:35:02 2026<br>Quillomar -  Level Complete"
                               "<br><br>LEVEL 1<br>LEVEL TIME 0:30<br>LEVEL POINTS 40<br>"),
                    HasSubstr("TOTAL QUILLOMAR 45.20<br><br>ZEBRA 16<br>HORSE 8<br>")));
  EXPECT_EQ(shared().game.level, 1);
}

TEST_F(ResultsTest, AGameWithNoWordShowsZerosAndOffersNoSharing) {
  Launch();
  Play({}, 30);
  game().Wait(2000);
  // Without words the averages must come out as a plain 0 instead of a division by zero.
  EXPECT_EQ(Columns().at(1), "1||0M 30S|0|0|0|0|0|0||0M 30S|0|0|0|0|0|0||");
  EXPECT_FALSE(Shows("btnEmail.png"));
  EXPECT_THAT(ColumnsOf("statisticstoday"), ElementsAre("", ""));
  EXPECT_THAT(ColumnsOf("statisticsalltime"),
              ElementsAre(StartsWith("SAT 28 FEB 2026 - |SAT 07 MAR 2026||TOTAL TIME"),
                          " |||0:30|0|0|0|0|0.00|0|||"));
}

TEST_F(ResultsTest, APeriodWithGameTimeButNoWordOfItsOwnStillShowsItsPace) {
  Launch();
  // Writes a game of 100 seconds with 2 words but no rows for the words themselves. The pace is
  // taken from the game's row, 2 * 60 / 100 = 1.20, while the counts and averages of words stay 0.
  Sql("INSERT INTO gameresults (date, gametime, words, language)"
      " VALUES ('2026-03-06', '100', '2', 'English')");
  EXPECT_EQ(ColumnsOf("statisticsweekly").at(1), " |||1:40|0|0|0|0|1.20|0|||");
}

TEST_F(ResultsTest, TheEndedGamesRecordsGoOutEvenIfThePlayerHasGoneHome) {
  Launch({"--device", "iphone"});
  shared().settings.UseGameCenter = true;
  shared().networks.SignIn(Network::kGameCenter);
  Play({{"CAT", 5}}, 42);
  // Leaves the screen at once, before the records have had time to go out.
  game().Tap("btnHome.png");
  game().Wait(1600);

  game().engine().game_network->ShowDashboard(Network::kGameCenter);
  // Each value stands before its name. A single game of 42 seconds is both the fastest level and
  // the longest game.
  EXPECT_THAT(fmt::to_string(fmt::join(Look().TextsIn(""), ",")),
              HasSubstr("42,Fastest level (seconds),1,Highest level,"
                        "42,Longest game (seconds),5,Best game"));
}

TEST_F(ResultsTest, GameOverPostsAStoryAndThePictureToFacebook) {
  const LoopbackServer graph(LoopbackServer::Reply::Ok("{}"));
  // Points the posts at the local server, so that the test can read what was sent.
  Launch({"--facebook-access-token", "token", "--facebook-graph-address", graph.address()});
  shared().settings.UseFaceBook = true;
  Play({{"CAT", 5}}, 30);
  game().Wait(1600);
  game().Tap("btnfacebook.png");
  game().Wait(500);
  // Outstanding requests have to finish before the server's list is read.
  game().Settle();

  std::map<std::string, std::string> posts;
  for (const auto& request : graph.requests()) posts[request.path] = request.body;
  // The body is form-encoded, with plus signs for blanks. One word in half a minute gives 3 * 5 +
  // 2 = 17.00.
  EXPECT_THAT(posts["/me/feed"], HasSubstr("caption=5+Points+-+1+Words++-+Quillomar%3A+17.00&"));
  EXPECT_THAT(posts["/me/photos"], AllOf(HasSubstr("Quillomar facebook post... from : Desktop"),
                                         HasSubstr("Quillomar -  Game Over.jpg")));
}

TEST_F(ResultsTest, PeriodsCountTheirOwnDaysAndTheCurrentLanguage) {
  Launch();
  // Eight days back falls outside the week, seven days back still inside it, and the French word
  // belongs to none of the English lists.
  Accept({{"OLD", 4}}, 8);
  Accept({{"WEEK", 11}, {"WEEK", 11}}, 7);
  Accept({{"CHAT", 9}}, 0, Language::kFrench);
  Play({{"CAT", 5}, {"DOGS", 6}, {"TREE", 4}}, 90);

  EXPECT_THAT(ColumnsOf("statisticstoday"),
              ElementsAre("SAT 7 MAR  2026|||TOTAL TIME|TOTAL WORDS|WORD SCORE|AVG LENGTH|"
                          "AVG SCORE|WORDS PER MIN|QUILLOMAR |||DOGS|CAT|TREE|",
                          " |||1:30|3|15|3.67|5.00|2.00|20.33|||6|5|4|"));
  EXPECT_THAT(MailBody(), HasSubstr("Todays stats<br><br>SAT 7 MAR  2026<br>TOTAL TIME  1:30<br>"));
  // The week has 5 words, WEEK twice and today's three, and 22 + 15 = 37 points. WEEK is counted
  // twice but listed once. All time adds OLD, giving 6 words and 41 points.
  EXPECT_THAT(ColumnsOf("statisticsweekly"), ElementsAre(AllOf(StartsWith("SAT 28 FEB 2026 -|"),
                                                               EndsWith("|||WEEK|DOGS|CAT|TREE|")),
                                                         StartsWith(" |||1:30|5|37|")));
  EXPECT_THAT(
      ColumnsOf("statisticsalltime"),
      ElementsAre(StartsWith("FRI 27 FEB 2026 - |SAT 07 MAR 2026|"), StartsWith(" |||1:30|6|41|")));
  EXPECT_THAT(ColumnsOf("statsmostused"), ElementsAre(StartsWith("WEEK|"), "2|1|1|1|1|"));
}

TEST_F(ResultsTest, RecordsAreOrderedAsNumbersAndSurviveMalformedRows) {
  Launch();
  // As text, 9.50 would come before 10.00. The zero, the empty row and the score that is no number
  // must not be listed as records, and the bar in a|b has to go, as it would split the list's row.
  Sql("INSERT INTO gameresults (date, score, quillomar) VALUES ('2026-03-05', 95, '9.50'),"
      " ('2025-12-31', 1000, '10.00'), ('2026-01-01', 0, '0'), ('junk', 'many', 'a|b'),"
      " (NULL, NULL, NULL)");
  // Level 1 took 9 seconds and level 3 took 65, an order that comparing text would reverse. The
  // rows with a time of 0, a negative score or no numbers are left out.
  Sql("INSERT INTO levelresults (levelid, score, leveltime) VALUES ('3', 70, '65'), ('1', 50, '9'),"
      " ('2', 60, '0'), ('4', -3, '5'), (NULL, 'x', 'y')");
  Sql("INSERT INTO worddata (date, word, score, language) VALUES (NULL, NULL, 'x', 'English')");
  // A time far beyond any integer type; the all-time screen must still open with it.
  Sql("INSERT INTO gameresults (gametime, language) VALUES ('1e300', 'English')");

  EXPECT_THAT(ColumnsOf("statsbestgames"),
              ElementsAre("31 DEC 2025|05 MAR 2026|NO DATE|", "10.00|9.50|AB|"));
  EXPECT_THAT(ColumnsOf("statshighestscores"), ElementsAre("31 DEC 2025|05 MAR 2026|", "1000|95|"));
  EXPECT_THAT(ColumnsOf("statsfastestlevels"),
              ElementsAre("LEVEL 1  0M 09S|LEVEL 3  1M 05S|", "50|70|"));
  EXPECT_THAT(ColumnsOf("statisticsalltime").at(0), StartsWith("NO DATE - |NO DATE|"));
}

TEST_F(ResultsTest, EachListLeadsWhereItsChainSays) {
  const std::string menu = "mainmenu";
  const std::array<std::string, 4> chain[] = {
      // The list, and where Previous, Next and the back key lead.
      {"statisticstoday", menu, "statisticsweekly", menu},
      {"statisticsweekly", "statisticstoday", "statisticsalltime", "statisticstoday"},
      {"statisticsalltime", "statisticsweekly", "statistics", menu},
      {"statistics", "statisticsalltime", "statsmostused", "statisticsalltime"},
      {"statsmostused", "statistics", "statsbestgames", menu},
      {"statsbestgames", "statsmostused", "statshighestscores", menu},
      {"statshighestscores", "statsbestgames", "statsfastestlevels", menu},
      {"statsfastestlevels", "statshighestscores", "statsbestletters", menu},
      {"statsbestletters", "statsfastestlevels", menu, menu},
      {"leaderboardbesttoday", menu, "leaderboardbestweek", menu},
      {"leaderboardbestweek", "leaderboardbesttoday", "leaderboardbestscores", menu},
      {"leaderboardbestscores", "leaderboardbestweek", menu, "leaderboardbesttoday"},
  };
  Launch();
  // The list is opened afresh before each of the three ways out, because taking one leaves it.
  for (const auto& [list, previous, next, back] : chain) {
    game().GoTo(list);
    game().Tap("PreviousScene.png");
    EXPECT_EQ(scene(), previous) << list;
    game().GoTo(list);
    game().Tap("NextScene.png");
    EXPECT_EQ(scene(), next) << list;
    game().GoTo(list);
    game().Key("back");
    EXPECT_EQ(scene(), back) << list;
  }
}

TEST_F(ResultsTest, TheLengthsAreSteppedThroughUpToTheFirstGap) {
  Launch();
  // There is no word of five letters, so stepping on from four leads to the main menu and HORSES
  // is not reached. CAT is listed once though accepted twice, and ACT comes first at equal points.
  Accept({{"CAT", 5}, {"ACT", 5}, {"CAT", 5}, {"DOGS", 6}, {"HORSES", 9}});
  EXPECT_THAT(ColumnsOf("statsbestletters"), ElementsAre("ACT|CAT|", "5|5|"));
  game().Tap("NextScene.png");
  EXPECT_NE(Look().FindText("4 LETTERS"), nullptr);
  EXPECT_THAT(MailBody(), HasSubstr("Best 4 Letter Words<br><br>DOGS 6<br>"));
  game().Tap("NextScene.png");
  EXPECT_EQ(scene(), "mainmenu");
}

TEST_F(ResultsTest, AStepToALongerListGlidesAndReachesItsLastRow) {
  Launch();
  Accept({{"CAT", 5}, {"DOG", 5}, {"EAR", 3}, {"FIG", 7}, {"HEN", 6}});
  for (const char* word :
       {"ARCH", "BEAM", "CORN", "DUSK", "EMIT", "FERN", "GLOW", "HUSK", "IRIS", "JADE",
        "KILN", "LOAF", "MOSS", "NEST", "OPAL", "PLUM", "QUAY", "ROPE", "SILK", "TUNE"}) {
    Accept({{word, 5}});
  }
  game().GoTo("statsbestletters");
  game().Tap("NextScene.png");
  game().Wait(1600);
  const double gliding = ColumnTop();
  game().Wait(2000);
  // More than 100 units upwards in 2 seconds shows that the longer list moves although it was
  // reached by a step from a short one.
  EXPECT_LT(ColumnTop(), gliding - 100);

  DragListUp();
  const Screen& screen = shared().screen;
  const double end = Look().FindText(Columns().at(0))->bounds().bottom();
  EXPECT_THAT(Columns().at(0), EndsWith("|TUNE|"));
  // Dragged to its end, the list must leave its last row above the strip at the bottom of the
  // screen, but still in the lower half, so that it is not pulled too far.
  EXPECT_LE(end, screen.screenH - screen.btnSizeSkinny);
  EXPECT_GT(end, screen.screenH / 2);
}

TEST_F(ResultsTest, OnlyALongListGlidesAndOnlyUntilItIsTouched) {
  Launch();
  for (int i = 1; i <= 120; ++i) {
    Accept({{fmt::format("W{}", i), i}});
    // The words add up from round to round, so the list is looked at with 10, 11 and 120 of them;
    // 10 rows stay still and 11 glide.
    if (i != 10 && i != 11 && i != 120) continue;
    game().GoTo("statistics");
    const double start = ColumnTop();
    // A touch this early must not keep the list from gliding; the one after the loop, made while
    // it moves, stops it.
    game().Tap(Vec2{320, 400});
    game().Wait(2000);
    EXPECT_EQ(ColumnTop() < start, i > 10) << i;
  }
  game().Tap(Vec2{320, 400});
  const double stopped = ColumnTop();
  game().Wait(1000);
  EXPECT_EQ(ColumnTop(), stopped);
  // The list ends after 100 rows: 120 down to 21.
  EXPECT_THAT(Columns().at(1), AllOf(StartsWith("120|"), EndsWith("|21|")));
}

TEST_F(ResultsTest, WordsPlayedWhileAnotherProgramHoldsTheFileAreAllStoredOnceItLetsGo) {
  Launch();
  platform::Database other_program(documents() / "QuillomarDatabase.db");
  // Takes SQLite's write lock and keeps it until COMMIT, so the game cannot store anything in
  // between.
  ASSERT_TRUE(other_program.Execute("BEGIN IMMEDIATE"));
  StartGame("2107");
  const std::vector<std::string> played = TestPlayer(game()).PlayLevel();
  WaitForScene("menu");
  game().Wait(100);

  // An empty table shows that the lock did hold the writes back; otherwise the checks after COMMIT
  // would prove nothing.
  EXPECT_THAT(Sql("SELECT word FROM worddata"), IsEmpty());
  const auto alerts = Look().alerts;
  ASSERT_THAT(alerts, SizeIs(1));
  EXPECT_EQ(alerts[0].title, "Results not saved yet");
  EXPECT_THAT(alerts[0].message, EndsWith("QuillomarDatabase.db in\n" + documents().string()));
  game().Answer("OK");
  // The level's best words are among its figures all the same.
  const std::vector<std::string> columns = Columns();
  ASSERT_THAT(columns, SizeIs(2));
  for (const std::string& word : played) {
    EXPECT_THAT(columns[0] + columns[1], HasSubstr(word));
  }

  ASSERT_TRUE(other_program.Execute("COMMIT"));
  game().Wait(1100);
  // The words arrive in the order played and without repeats, though they were stored late.
  EXPECT_EQ(Sql("SELECT word FROM worddata ORDER BY id"), played);
  EXPECT_THAT(Sql("SELECT gameseed, words FROM gameresults"),
              ElementsAre(fmt::format("2107|{}", played.size())));
  EXPECT_THAT(Sql("SELECT levelid, words FROM levelresults"),
              ElementsAre(fmt::format("1|{}", played.size())));
  // The player is not told again.
  game().GoTo("mainmenu");
  game().Wait(100);
  EXPECT_THAT(Look().alerts, IsEmpty());
}

TEST_F(ResultsTest, ResultsHeldBackForHalfAMinuteAreToldOfAtTheNextScreen) {
  Launch();
  platform::Database other_program(documents() / "QuillomarDatabase.db");
  ASSERT_TRUE(other_program.Execute("BEGIN IMMEDIATE"));
  shared().db.AddGame(shared().game, Language::kEnglish, game().engine().calendar());

  // With 20 seconds gone, a change of screen says nothing yet. The next one comes after more than
  // 32 seconds, beyond the half minute.
  game().Wait(20000);
  game().GoTo("statistics");
  game().Wait(100);
  EXPECT_THAT(Look().alerts, IsEmpty());
  game().Wait(12000);
  game().GoTo("statsmostused");
  game().Wait(100);
  const auto alerts = Look().alerts;
  ASSERT_THAT(alerts, SizeIs(1));
  EXPECT_EQ(alerts[0].title, "Results not saved yet");
}

TEST_F(ResultsTest, AFileMadeWritableAgainAfterARunThatCouldOnlyReadItIsWritten) {
  const Path file = documents() / "QuillomarDatabase.db";
  Launch();
  Quit();
  // Has a name so that it lasts until the end of the test, covering both launches that follow.
  const HeedingPermissions heeding;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  Launch();
  // Start-up has already found that the file takes no writes.
  const auto alerts = Look().alerts;
  EXPECT_THAT(alerts, SizeIs(1));
  // The size check above does not end the test, so a loop is used, which copes with an empty list.
  for (const platform::Alert& alert : alerts) {
    EXPECT_EQ(alert.title, "Results not saved");
    EXPECT_THAT(alert.message, EndsWith("QuillomarDatabase.db in\n" + documents().string()));
    game().Answer("OK");
  }
  StartGame("2107");
  Quit();

  std::filesystem::permissions(
      file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  Launch();
  EXPECT_THAT(Look().alerts, IsEmpty());
  StartGame("2107");
  // One row, from the last run: the game started while the file was read-only has left none.
  EXPECT_THAT(Sql("SELECT gameseed FROM gameresults"), ElementsAre("2107"));
}

}  // namespace
}  // namespace quillomar
