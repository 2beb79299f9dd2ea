/*
 * Checks when the game signs in to its networks, opens their views, submits records and unlocks
 * achievements. SetUp launches the game and swaps in a network that turns requests into short
 * strings and keeps the latest sign-in listener. Tests act through buttons or straight on the
 * shared Networks object, play the sign-in answer themselves where they need one, and compare the
 * strings. Settings hold the player's opt-in while the loggedInto flags hold the sign-in state,
 * and several tests set the two apart to show which one counts.
 */
#include <fmt/core.h>

#include "game/game_test.h"

namespace quillomar {
namespace {

using platform::TimeScope;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Writes down what it is asked, and leaves the answer to a sign-in to the test.
class RecordingNetwork : public platform::GameNetwork {
 public:
  std::vector<std::string> calls;
  Listener signed_in;

  void Init(Scope&, Network network, const platform::NetworkKeys&, Listener listener) override {
    Note(network, "init");
    signed_in = std::move(listener);
  }
  void UnlockAchievement(Network network, const std::string& achievement) override {
    Note(network, "unlock " + achievement);
  }
  void SubmitScore(Scope&, Network network, const std::string& board, int64_t value,
                   const std::string& display_text, Listener) override {
    Note(network, fmt::format("{} {} ({})", board, value, display_text));
  }
  void LoadScores(Scope&, Network network, const platform::ScoreQuery& query,
                  ScoresListener) override {
    Note(network, fmt::format("{} {}-{}", query.leaderboard, query.first_rank, query.last_rank));
  }
  void ShowLeaderboards(Network network, const std::string& board, TimeScope scope) override {
    // The conditional picks only the tail of the string, so an empty board outside the weekly
    // scope gives plain "leaderboards".
    Note(network, "leaderboards" + (scope == TimeScope::kWeek ? " of the week: " + board : board));
  }
  void ShowAchievements(Network network) override { Note(network, "achievements"); }
  void ShowDashboard(Network network) override { Note(network, "dashboard"); }

 private:
  void Note(Network network, const std::string& call) {
    // Indexed by the enum's numeric value, so the order must match Network; at() throws for a
    // value beyond the three.
    constexpr std::array kNames{"GC ", "OPEN ", "PAP "};
    calls.push_back(kNames.at(static_cast<size_t>(network)) + call);
  }
};

class GameNetworksTest : public GameTest {
 protected:
  void SetUp() override {
    Launch({"--device", "iphone"});
    auto network = std::make_unique<RecordingNetwork>();
    // A borrowed pointer: the engine owns the network, and another Launch destroys it. A test that
    // relaunches must not touch network_ or TakeCalls afterwards.
    network_ = network.get();
    game().engine().game_network = std::move(network);
  }

  Networks& networks() { return shared().networks; }
  // Empties the record as it returns it, so each check sees just the calls made since the one
  // before.
  std::vector<std::string> TakeCalls() { return std::exchange(network_->calls, {}); }

  void ExpectOfflineAlert(const std::string& button, const std::string& network) {
    game().Tap(button);
    EXPECT_THAT(Look().alerts.at(0).message, HasSubstr("when logged in to " + network + "."));
    game().Answer("OK");
  }

  RecordingNetwork* network_ = nullptr;
};

TEST_F(GameNetworksTest, GameCenterOpensItsViewsOnlyOnceTheSignInHasSucceeded) {
  // Answering No leaves the button there to be tapped again, and the single "GC init" expected
  // below shows that two taps led to one sign-in.
  for (const char* answer : {"No", "Yes"}) {
    game().Tap("btngamecenter.png");
    game().Answer(answer);
  }
  WaitForScene("gamecenter");
  network_->signed_in(false);
  ExpectOfflineAlert("btnLeaderBoards.png", "Game Center");
  network_->signed_in(true);
  game().Tap("btnLeaderBoards.png");
  game().Tap("btnAchievements.png");
  EXPECT_THAT(TakeCalls(),
              ElementsAre("GC init", "GC quillomar.BestGame 1-3",
                          "GC leaderboards of the week: quillomar.BestGame", "GC achievements"));
}

TEST_F(GameNetworksTest, TheStoredChoiceDecidesTheSignInAtTheNextLaunch) {
  for (const bool yes : {true, false}) {
    game().GoTo("gamecenter");
    game().Tap("btngamecenterNo.png");
    game().Answer(yes ? "Yes" : "No");
    game().Wait(500);
    EXPECT_EQ(scene(), yes ? "gamecenter" : "mainmenu");
    // The home directory stays the same across launches, so the choice has to come back from what
    // was saved. The relaunched engine has its own network, which is why the flag is checked and
    // not the calls.
    Launch({"--device", "iphone"});
    game().Wait(1000);
    EXPECT_EQ(networks().loggedIntoGC, yes);
  }
}

TEST_F(GameNetworksTest, ASignInThatSucceedsAfterTheOptOutDoesNotCount) {
  networks().SignIn(Network::kGameCenter);
  // The setting is not turned on here, so a late success must leave the flag false even though the
  // sign-in was started.
  network_->signed_in(true);
  EXPECT_FALSE(networks().loggedIntoGC);
  EXPECT_THAT(TakeCalls(), ElementsAre("GC init"));
}

TEST_F(GameNetworksTest, OpenFeintAndPapayaOpenAViewASecondLaterWhereverThePlayerIsByThen) {
  game().GoTo("papaya");
  ExpectOfflineAlert("btnAchievements.png", "Papaya");
  shared().settings.UsePapaya = true;
  game().Tap("btnLeaderBoards.png");
  game().GoTo("openfeintscreen");
  ExpectOfflineAlert("btnDashboard.png", "Openfeint");
  shared().settings.UseOpenFeint = true;
  game().Tap("btnDashboard.png");
  game().Key("back");
  EXPECT_EQ(scene(), "mainmenu");
  // Both taps have been accepted, yet no view has opened; the two requests come through during the
  // wait below, when the main menu is showing.
  EXPECT_THAT(TakeCalls(), ElementsAre("PAP init"));
  game().Wait(1000);
  EXPECT_THAT(TakeCalls(), ElementsAre("PAP leaderboards", "OPEN dashboard"));
}

TEST_F(GameNetworksTest, RecordsFollowTheSignInAndPreferOpenFeint) {
  const GameRecords records{12, 3, 95, 140};
  shared().settings.UseGameCenter = true;
  networks().Submit(records);
  // Opting in is not enough for records: with no sign-in they are not sent.
  EXPECT_THAT(TakeCalls(), IsEmpty());
  networks().loggedIntoGC = true;
  networks().Submit(records);
  EXPECT_THAT(TakeCalls(),
              ElementsAre("GC quillomar.FastestLevel 12 ()", "GC quillomar.HighestLevel 3 ()",
                          "GC quillomar.LongestGame 95 ()", "GC quillomar.BestGame 140 ()"));
  // Both flags are now set and the records go to OpenFeint alone. It also gets each value as
  // display text, which Game Center gets empty.
  networks().loggedIntoOPEN = true;
  networks().Submit(records);
  EXPECT_THAT(TakeCalls(), ElementsAre("OPEN 1137847 12 (12)", "OPEN 1137927 3 (3)",
                                       "OPEN 1137857 95 (95)", "OPEN 1118767 140 (140)"));
}

TEST_F(GameNetworksTest, UnlocksFollowTheOptInAndPreferGameCenter) {
  const Achievement achievement = Achievement::ForWordLength(5);
  networks().Unlock(achievement);
  shared().settings.UseGameCenter = shared().settings.UseOpenFeint = true;
  networks().Unlock(achievement);
  // The first call has no opt-in. The second has both, but Game Center comes first and is not
  // signed in, so nothing is sent and OpenFeint does not step in.
  EXPECT_THAT(TakeCalls(), IsEmpty());
  networks().loggedIntoGC = true;
  networks().Unlock(achievement);
  // With Game Center opted out the unlock goes to OpenFeint on its setting alone; the test never
  // sets loggedIntoOPEN.
  shared().settings.UseGameCenter = false;
  networks().Unlock(achievement);
  EXPECT_THAT(TakeCalls(), ElementsAre("GC unlock " + achievement.game_center_id(),
                                       "OPEN unlock " + achievement.openfeint_id()));
}

}  // namespace
}  // namespace quillomar
