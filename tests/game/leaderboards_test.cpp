/*
 * Runs the leaderboard screens against a loopback server and compares both the requests they send
 * and the text they show. Connect launches the game with that server as its score and player
 * service, Visit opens a scene and waits for it to settle, and BoardAfter joins the two for a
 * single prepared reply. A board appears as two texts in FONT12, names on the left and scores on
 * the right, with | as the line break. The cached list outlives a launch, so several tests first
 * fill or replace it and then look at what the next visit shows.
 */
#include <fmt/format.h>
#include <sys/stat.h>

#include "game/game_test.h"
#include "support/loopback_server.h"
#include "support/wait_until.h"

namespace quillomar {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using Reply = LoopbackServer::Reply;

// Both values go into the JSON as they are, so a caller chooses whether the score is a bare number
// or a quoted string, and can put JSON escapes in the name. The doubled braces are how fmt writes
// a single one.
std::string Element(const std::string& name, const std::string& score) {
  return fmt::format(R"({{"Player": {{"username": "{}"}}, "Score": {{"score": {}}}}})", name,
                     score);
}

class LeaderboardsTest : public GameTest {
 protected:
  void Connect(const std::string& address, std::vector<std::string> options = {}) {
    options.insert(options.end(), {"--score-base-address", address, "--player-base-address",
                                   address, "--scoreoid-api-key", "k", "--scoreoid-game-id", "g"});
    Launch(options);
  }
  void Visit(const std::string& name) {
    game().GoTo(name);
    game().Settle();
  }
  // The server lives only for this call and the game is launched anew, but the home directory
  // stays, so a list cached by one call can show up in the next.
  std::vector<std::string> BoardAfter(const Reply& reply) {
    const LoopbackServer server(reply);
    Connect(server.address());
    Visit("leaderboardbesttoday");
    return Look().TextsIn("FONT12");
  }
};

TEST_F(LeaderboardsTest, EachRequestCarriesExactlyItsFields) {
  const LoopbackServer server(Reply::Ok("[]"));
  // The name holds what form encoding must change: ë becomes %C3%AB, a space +, & %26 and = %3D.
  // The date makes both ranges cross a year's end: one day back is 2025-12-31, seven days back
  // 2025-12-25.
  Connect(server.address(),
          {"--user-name", "Zoë & A=B", "--device", "android", "--date", "2026-01-01T00:00:00"});
  shared().game.BeginGame();
  shared().game.score = 131;
  // Each scene sends one request, so the order of visits is the order of the list expected below.
  for (const char* name : {"loading", "gameover", "leaderboardbesttoday", "leaderboardbestweek",
                           "leaderboardbestscores"}) {
    Visit(name);
  }

  std::vector<std::string> sent;
  for (const auto& request : server.requests()) sent.push_back(request.path + " " + request.body);
  const std::string player =
      " api_key=k&game_id=g&response=json&username=Zo%C3%AB+%26+A%3DB&platform=Android";
  const std::string id = "&unique_id=Zo%C3%AB+%26+A%3DB-" + game().engine().device.id;
  const std::string best =
      "/api/getBestScores api_key=k&game_id=g&order_by=score&limit=99&response=json";
  EXPECT_THAT(
      sent, ElementsAre("/v1/createPlayer" + player + id,
                        "/api/createScore" + player + "&score=131" + id + "&data=01000&data=01000",
                        best + "&end_date=%272026-01-01%27&start_date=%272025-12-31%27",
                        best + "&start_date=%272025-12-25%27&end_date=%272026-01-01%27", best));
}

TEST_F(LeaderboardsTest, NamesAreCleanedAndCanForgeNoRow) {
  // The third element has no text as its name and the fourth is null. Both are dropped without
  // using up a rank, so the fifth element is shown as 03.
  const std::string elements[] = {
      Element("Ab. Cd", "9"),
      Element("Ab Cd", R"("08")"),
      R"({"Player": {"username": 7}})",
      "null",
      Element(R"(x|02 y\nz)", R"("7|7")"),
      Element("abcdefghijklmnopqrst", "6"),
  };
  EXPECT_THAT(BoardAfter(Reply::Ok(fmt::format("[{}]", fmt::join(elements, ",")))),
              ElementsAre("|01 ABCD|02 AB CD|03 X02 YZ|04 ABCDEFGHIJKLMNO", "|9|08|77|6"));

  // Of 150 rows 99 are shown, the same number that the request asks for as its limit.
  const std::vector<std::string> crowd(150, Element("A", "1"));
  EXPECT_THAT(BoardAfter(Reply::Ok(fmt::format("[{}]", fmt::join(crowd, ",")))).at(0),
              EndsWith("|98 A|99 A"));
}

TEST_F(LeaderboardsTest, AScoreShowsTheDigitsThatTheServiceWrote) {
  // The first name holds digits and a minus in a string, which are no number of the answer.
  const std::string elements[] = {
      Element(R"(R2 \"-3\")", "4.0"),
      Element("A", "1.50"),
      Element("B", "123456789012345678901234567890"),
      Element("C", "-0"),
      Element("D", "2E+3"),
      Element("E", R"("1.50")"),
  };
  EXPECT_THAT(BoardAfter(Reply::Ok(fmt::format("[{}]", fmt::join(elements, ",")))),
              ElementsAre(R"(|01 R2 "-3"|02 A|03 B|04 C|05 D|06 E)",
                          "|4.0|1.50|123456789012345678901234567890|-0|2E+3|1.50"));
}

TEST_F(LeaderboardsTest, ABadOrEmptyAnswerShowsTheCachedListUnderItsNotice) {
  // A well-formed answer without scores, even one with status 403, counts as an empty board, while
  // one that cannot be read to its end or parsed counts as a network error. The 500000 open
  // brackets would overrun the stack of a parser that recurses without limit.
  const std::pair<Reply, std::string> cases[] = {
      {Reply::Ok("[]"), "NO SCORES TODAY"},
      {Reply::Status(403, R"({"error": "no"})"), "NO SCORES TODAY"},
      {Reply::Ok("<html>"), "NETWORK ERROR"},
      {Reply::Ok(std::string(500000, '[')), "NETWORK ERROR"},
      {Reply::Cut("[1, 2, 3]"), "NETWORK ERROR"},
      {Reply::Endless(), "NETWORK ERROR"},
  };
  // Fills the cache that every case below falls back on. As Ann is still there in the last case,
  // no bad answer has overwritten it.
  BoardAfter(Reply::Ok("[" + Element("Ann", "7") + "]"));
  for (const auto& [reply, notice] : cases) {
    EXPECT_THAT(BoardAfter(reply),
                ElementsAre(notice + "||SHOWING PREVIOUS DATA|||01 ANN", " |||||7"));
  }
}

TEST_F(LeaderboardsTest, AnAnswerKeepsTheWaitingTextsRoomAndReachesItsLastRow) {
  // Takes a fresh dump on each call, so the bounds follow the list as it moves.
  const auto names = [this] { return Look().FindText(Look().TextsIn("FONT12").at(0))->bounds(); };
  // Over the room that the waiting text left, one row swings up and down.
  BoardAfter(Reply::Ok("[" + Element("Ann", "7") + "]"));
  double highest = names().top;
  double lowest = highest;
  for (int sample = 0; sample < 120; ++sample) {
    game().Wait(100);
    // Coordinates grow downwards, so the highest place is the smallest top.
    highest = std::min(highest, names().top);
    lowest = std::max(lowest, names().top);
  }
  EXPECT_GT(lowest - highest, 250);

  const std::vector<std::string> crowd(40, Element("A", "1"));
  EXPECT_THAT(BoardAfter(Reply::Ok(fmt::format("[{}]", fmt::join(crowd, ",")))).at(0),
              EndsWith("|40 A"));
  DragListUp();
  const Screen& screen = shared().screen;
  // After the drag the last row must clear the strip of height btnSizeSkinny at the bottom, and
  // yet the list must not have been pulled up past the middle of the screen.
  EXPECT_LE(names().bottom(), screen.screenH - screen.btnSizeSkinny);
  EXPECT_GT(names().bottom(), screen.screenH / 2);
}

TEST_F(LeaderboardsTest, ACacheFarLargerThanTheGameWritesIsNotRead) {
  std::string rows;
  // Every row is 7 bytes, since the remainder keeps the rank at two digits. The shift binds
  // tighter than the comparison, so the loop runs until 50 MiB are reached.
  for (int rank = 0; rows.size() < 50 << 20; ++rank) rows += fmt::format("|{:02} ANN", rank % 100);
  const Path cache = home_ / "temporary" / "LastLeadboardBestToday";
  platform::WriteFile(cache.string() + "Left.txt", rows);
  platform::WriteFile(cache.string() + "Right.txt", rows);
  // An answer that is no JSON sends the game to its cache, which is the only way the oversized
  // files could reach the screen.
  const LoopbackServer server(Reply::Ok("<html>"));
  Connect(server.address());

  Visit("leaderboardbesttoday");
  game().Shot(home_ / "board.png");
  const std::vector<std::string> notice_alone{"NETWORK ERROR||SHOWING PREVIOUS DATA||", " ||||"};
  // Not EXPECT_THAT, which would print the fifty megabytes if it failed.
  EXPECT_TRUE(Look().TextsIn("FONT12") == notice_alone);
}

TEST_F(LeaderboardsTest, ACacheLinkedToAPipeStaysAPipeAndIsToldOfOnce) {
  const Path pipe = home_ / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const Path cache = home_ / "temporary" / "LastLeadboardBestTodayLeft.txt";
  std::filesystem::create_directories(cache.parent_path());
  // The link is in place before the launch. Replacing it with a file, or writing through it, would
  // each leave a trace in the checks at the end.
  std::filesystem::create_symlink(pipe, cache);
  const LoopbackServer server(Reply::Ok("[" + Element("Ann", "7") + "]"));
  Connect(server.address());

  ::testing::internal::CaptureStderr();
  for (int visit = 0; visit < 3; ++visit) {
    Visit("leaderboardbesttoday");
    // Leaving for the menu makes the next visit a new one with its own request.
    Visit("mainmenu");
  }
  const std::string told = ::testing::internal::GetCapturedStderr();
  // Three answers, and so three saves.
  EXPECT_EQ(server.requests().size(), 3);
  EXPECT_EQ(told,
            "warning: " + cache.string() + " is not a regular file, so it is left as it is\n");
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_TRUE(std::filesystem::is_symlink(cache));
}

TEST_F(LeaderboardsTest, AnAnswerForABoardThatWasLeftTouchesNothing) {
  // Declared before the server, so it is destroyed after it and the handler never refers to a flag
  // that is gone.
  std::atomic<bool> released = false;
  const LoopbackServer server([&](const auto&) {
    WaitUntil([&] { return released.load(); });
    return Reply::Ok("[" + Element("Ann", "7") + "]");
  });
  Connect(server.address());
  // Visit would not do here, because it waits for the scene to settle while the answer is being
  // held back.
  game().GoTo("leaderboardbesttoday");
  game().Wait(2000);
  EXPECT_NE(Look().FindText(" |PLEASE||WAIT||WHILE||DOWNLOADING||LEADERBOARD"), nullptr);

  game().GoTo("statistics");
  released = true;
  game().Settle();
  EXPECT_THAT(Look().TextsIn("FONT12"), ElementsAre("", ""));
}

}  // namespace
}  // namespace quillomar
