/*
 * Posts scores, downloads a file and opens game network pages through the launched game's own
 * engine, then checks the replies and the screen. Replies arrive through callbacks, so each check
 * on one comes after Settle has let the engine run.
 */
#include "game/game_test.h"

namespace quillomar {
namespace {

using platform::Network;
using StandInsTest = GameTest;

TEST_F(StandInsTest, TheServiceFillsInMissingAddressesAndFollowsTheGamesCalendar) {
  Launch({"--date", "2026-03-07T23:59:59", "--player-base-address", "http://players.invalid/"});
  const ServiceSettings& services = shared().services;
  // The slash that ended the argument is gone.
  EXPECT_EQ(services.player_base_address, "http://players.invalid");

  platform::Engine& engine = game().engine();
  std::string answer;
  const auto post = [&](const std::string& path, platform::FormFields fields) {
    // The key and the game's number go with each request, added here once.
    fields.insert(fields.end(),
                  {{"api_key", services.ScoreoidAPIKEY}, {"game_id", services.ScoreoidGameID}});
    engine.http.PostForm(engine.scope, services.score_base_address + path, fields,
                         [&](const platform::HttpResponse& response) { answer = response.body; });
    game().Settle();
  };
  // The clock starts one second before midnight, so two seconds bring it to 00:00:01 on
  // 2026-03-08. The score is posted on the new day, and both date bounds below name that day
  // alone.
  game().Wait(2000);
  post("/api/createScore", {{"username", "Ann"}, {"unique_id", "Ann-1"}, {"score", "7"}});
  post("/api/getBestScores", {{"order_by", "score"},
                              {"limit", "99"},
                              {"start_date", "'2026-03-08'"},
                              {"end_date", "'2026-03-08'"}});
  EXPECT_THAT(answer, testing::HasSubstr("Ann"));

  engine.http.Download(engine.scope, services.pack_base_address + "quillomar/FrenchZ.txt",
                       home_ / "words");
  game().Settle();
  EXPECT_TRUE(platform::FileExists(home_ / "words"));
}

TEST_F(StandInsTest, ANetworkPageSurvivesATurnAndClosesByItsButtonOrTheBackKey) {
  Launch({"--device", "iphone"});
  platform::GameNetwork& network = *game().engine().game_network;
  network.Init(game().engine().scope, Network::kGameCenter, {}, {});
  game().Wait(1000);
  network.UnlockAchievement(Network::kGameCenter, "quillomar.100Points");
  EXPECT_TRUE(Look().FindText("100 points"));
  game().Wait(3000);
  EXPECT_FALSE(Look().FindText("100 points"));

  network.ShowAchievements(Network::kGameCenter);
  game().Turn(platform::Orientation::kLandscapeLeft);
  // Taken after the turn, so that the tap lands on the button's new place.
  const ScreenDump page = Look();
  ASSERT_TRUE(page.FindText("1 of 31 achievements"));
  game().Tap(page.FindText("Close")->centre);
  EXPECT_FALSE(Look().FindText("Close"));

  network.ShowDashboard(Network::kGameCenter);
  game().Key("back");
  EXPECT_FALSE(Look().FindText("Close"));
}

}  // namespace
}  // namespace quillomar
