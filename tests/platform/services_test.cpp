/*
 * Tests a Facebook client, a store that sells nothing and a game network kept in a local file,
 * without leaving the machine. Listeners collect what they are told in heard_. Answers to a call
 * come later through the loop, so the tests run frames before they look, while a page of the game
 * network is heard at once. The network tests share a ledger file in the temporary directory,
 * which outlives a restart of the network object and carries the scores over.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "platform/services/closed_store.h"
#include "platform/services/facebook.h"
#include "platform/services/local_game_network.h"
#include "support/loopback_server.h"
#include "support/temporary_directory.h"
#include "support/wait_until.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using quillomar::LoopbackServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Reply = LoopbackServer::Reply;

class ServicesTest : public testing::Test {
 protected:
  void RunASecond() {
    for (int i = 0; i < loop_.frame_rate(); ++i) loop_.RunFrame();
  }

  quillomar::TemporaryDirectory directory_;
  Loop loop_{60};
  Scope scope_{loop_};
  std::vector<std::string> heard_;
};

class FacebookTest : public ServicesTest {
 protected:
  Facebook::Listener Hear() {
    return [this](const FacebookEvent& event) {
      heard_.push_back((event.is_error ? "error " : "ok ") + event.response);
    };
  }

  HttpClient http_{loop_};
};

TEST_F(FacebookTest, LogsInLaterAndOnlyWithATokenAndAnAddress) {
  for (const FacebookSettings& settings :
       {FacebookSettings{"", "http://graph"}, {"token", ""}, {"token", "http://graph"}}) {
    // The client is a temporary and gone after this statement, yet its answer arrives a second
    // later, so a pending answer must not depend on the client object.
    Facebook(http_, settings).LogIn(scope_, "1", {"publish_actions"}, Hear());
  }
  EXPECT_THAT(heard_, IsEmpty());
  RunASecond();
  EXPECT_THAT(heard_, ElementsAre(HasSubstr("error Cannot"), HasSubstr("error Cannot"), "ok "));
}

TEST_F(FacebookTest, PostsAPhotoAndReportsARefusalWithoutTheToken) {
  const LoopbackServer graph([](const LoopbackServer::Request& request) {
    if (request.path == "/me/photos") return Reply::Ok("{}");
    // The server's message repeats the token "s3". The listener is expected to get "Bad " alone,
    // so the token has to be cut out before the message is passed on.
    if (request.path == "/me/feed") return Reply::Status(400, R"({"error":{"message":"Bad s3"}})");
    return Reply::Status(502, "<html>");
  });
  Facebook facebook(http_, {"s3", graph.address()});
  WriteFile(directory_ / "shot.jpg", "picture");
  for (const char* path : {"me/photos", "me/feed", "me/other"}) {
    facebook.Post(scope_, path, {{"message", "Hi"}}, FormFile{"source", directory_ / "shot.jpg"},
                  Hear());
    ASSERT_TRUE(quillomar::Settle(http_));
  }

  EXPECT_THAT(heard_, ElementsAre("ok {}", "error Bad ", HasSubstr("error Facebook refused")));
  const std::string body = graph.requests().at(0).body;
  EXPECT_THAT(body, HasSubstr("name=\"message\"\r\n\r\nHi\r\n"));
  EXPECT_THAT(body, HasSubstr("name=\"access_token\"\r\n\r\ns3\r\n"));
  EXPECT_THAT(body, HasSubstr("name=\"source\"; filename=\"shot.jpg\"\r\n"
                              "Content-Type: image/jpeg\r\n\r\npicture\r\n"));
}

TEST_F(ServicesTest, EveryPurchaseFailsLaterAndTheDesktopHasNoStore) {
  const auto hear = [this](const Transaction& it) {
    heard_.push_back(it.state + " " + it.product);
  };
  ClosedStore desktop(loop_, {});
  ClosedStore phone(loop_, {.store = "apple"});
  EXPECT_FALSE(desktop.IsAvailable("apple") || phone.IsAvailable("google"));
  // The desktop store was given no name. Even after Init its purchase reports nothing at all, so
  // the list below begins with the phone's "tip".
  desktop.Init(scope_, "apple", hear);
  desktop.Purchase({"nowhere"});
  phone.Init(scope_, "apple", hear);
  phone.Purchase({"tip"});
  phone.InitAmazon(scope_, hear);
  phone.PurchaseFromAmazon("other");
  phone.PayByCarrier(scope_, {}, [this](const std::string& status) { heard_.push_back(status); });
  EXPECT_THAT(heard_, IsEmpty());
  RunASecond();
  EXPECT_THAT(heard_, ElementsAre("failed tip", "failed other", testing::StartsWith("failed")));
}

class LocalGameNetworkTest : public ServicesTest {
 protected:
  static constexpr Network kCenter = Network::kGameCenter;

  LocalGameNetworkTest() { Restart(); }

  // Replaces the network by a new one on the same ledger, as a restart of the game would. The
  // signal page_opened goes with the old object, so it needs a new listener each time, and the
  // tests sign in again afterwards. The flag on "fast" makes the lowest value rank first.
  void Restart() {
    network_.emplace(
        loop_, [this] { return today_; }, directory_ / "ledger", "Ann",
        NetworkCatalogue{{{kCenter, "fast", "Fastest", true}, {kCenter, "best", "Best"}},
                         {{kCenter, "a", "First"}, {kCenter, "b", "Second"}}});
    scope_.Listen(network_->page_opened, [this](const NetworkPage& page) {
      // Each page replaces what was heard before, so a test sees only the last one opened.
      heard_.clear();
      for (const auto& [heading, rows] : page.sections) {
        heard_.push_back(heading);
        for (const auto& row : rows) heard_.push_back(row.label + "=" + row.value);
      }
    });
  }
  void SignIn(Network network) {
    network_->Init(scope_, network, {}, {});
    RunASecond();
  }
  void Submit(const std::string& board, int value) {
    network_->SubmitScore(scope_, kCenter, board, value, "", {});
  }

  // The network asks for the day through a callback, so a test can move the date on without a
  // restart.
  std::chrono::local_days today_{2026y / 3 / 1};
  std::optional<LocalGameNetwork> network_;
};

TEST_F(LocalGameNetworkTest, TakesNothingUntilThatNetworkIsSignedIn) {
  const auto hear = [this](bool succeeded) { heard_.emplace_back(succeeded ? "yes" : "no"); };
  SignIn(Network::kOpenFeint);
  network_->Init(scope_, kCenter, {}, hear);
  // The sign-in to this network has been asked for but is not complete, and being signed in to the
  // other one does not help. The refusal is heard before the sign-in's "yes", and neither the
  // score nor the achievement leaves a trace, as no ledger is written.
  network_->SubmitScore(scope_, kCenter, "best", 5, "", hear);
  network_->UnlockAchievement(kCenter, "a");
  RunASecond();
  EXPECT_THAT(heard_, ElementsAre("no", "yes"));
  EXPECT_FALSE(FileExists(directory_ / "ledger"));
}

TEST_F(LocalGameNetworkTest, ListsWhatItKeptAcrossARestartAndADamagedLine) {
  SignIn(kCenter);
  Submit("best", 900);
  // Half an entry without a closing line break, as a copy killed while writing would leave it.
  // Entries begin with a line break of their own, so the next score does not get stuck to this
  // line and lost with it.
  std::ofstream(directory_ / "ledger", std::ios::app) << "\n{\"network\":0,\"ki";
  // A week on, the 900 no longer counts for "this week" but still stands as the best of all time
  // on the dashboard.
  today_ += std::chrono::days(7);
  for (const int value : {40, 12}) {
    Submit("best", value);
    Submit("fast", value);
  }
  network_->UnlockAchievement(kCenter, "b");
  Restart();
  SignIn(kCenter);

  // The board asked for comes first, and the other follows. "Best" ranks 40 above 12, "Fastest"
  // the other way round.
  network_->ShowLeaderboards(kCenter, "best", TimeScope::kWeek);
  EXPECT_THAT(heard_, ElementsAre("Best, this week", "1.  Ann=40", "2.  Ann=12",
                                  "Fastest, this week", "1.  Ann=12", "2.  Ann=40"));
  network_->ShowAchievements(kCenter);
  EXPECT_THAT(heard_, ElementsAre("1 of 2 achievements", "First=Locked", "Second=Unlocked"));
  network_->ShowDashboard(kCenter);
  EXPECT_THAT(heard_, ElementsAre("Records", "Fastest=12", "Best=900", "1 of 2 achievements",
                                  "Second=Unlocked"));

  std::vector<NetworkScore> scores;
  // Starts at rank 2 of 900, 40 and 12, which leaves 40 and 12. Asking for more scores than there
  // are is no error.
  network_->LoadScores(scope_, kCenter, {"best", TimeScope::kAllTime, 2, 9},
                       [&](bool, const auto& loaded) { scores = loaded; });
  RunASecond();
  ASSERT_EQ(scores.size(), 2);
  EXPECT_EQ(scores[0].value, 40);
}

// Years of play on one board. Inserting each score in turn took seconds of the game's loop there;
// a sort takes some milliseconds, and the bound leaves room for a machine busy many times over.
TEST_F(LocalGameNetworkTest, RanksAHundredThousandScoresWithTiesInTheOrderTheyCameAndQuickly) {
  constexpr int kScores = 100'000;
  constexpr int kFastScores = 10'000;
  constexpr int kValues = 1000;  // So that each value is a tie of a hundred.
  // 7919 shares no factor with 1000, so each thousand players in a row get each value once: a
  // hundred ties per value on "best" and ten on "fast". The largest product, about 871 million,
  // still fits an int.
  const auto value = [](int i) { return i * 7919 % kValues; };
  // As the ledger writes them: a line break and then the entry.
  std::string lines;
  const int day = static_cast<int>(today_.time_since_epoch().count());
  // The first 100,000 entries go to "best" and the rest to "fast". The index is also the player's
  // number, so a name tells when its score came.
  for (int i = 0; i < kScores + kFastScores; ++i) {
    lines += fmt::format(
        "\n{{\"day\":{},\"id\":\"{}\",\"kind\":1,\"network\":0,\"player\":\"P{}\","
        "\"text\":\"\",\"value\":{}}}",
        day, i < kScores ? "best" : "fast", i, value(i));
  }
  WriteFile(directory_ / "ledger", lines);
  Restart();
  SignIn(kCenter);

  // Each value's players in the order they came.
  std::vector<std::vector<int>> ties(kValues);
  for (int i = 0; i < kScores + kFastScores; ++i) ties[value(i)].push_back(i);
  std::vector<std::string> best;
  std::vector<std::string> fast;
  // Builds the expected ranking without sorting: "best" walks the values down from 999, "fast" up
  // from 0, and within a value both take the players by rising number.
  for (int v = 0; v < kValues; ++v) {
    for (const int i : ties[kValues - 1 - v]) {
      if (i < kScores) best.push_back(fmt::format("P{}", i));
    }
    for (const int i : ties[v]) {
      if (i >= kScores) fast.push_back(fmt::format("P{}", i));
    }
  }

  std::vector<std::string> ranked_best;
  std::vector<std::string> ranked_fast;
  const auto hear = [](std::vector<std::string>& players) {
    // Keeps only a reference, so the vector must live until the loop has delivered the scores.
    return [&players](bool, const std::vector<NetworkScore>& scores) {
      for (const NetworkScore& score : scores) players.push_back(score.player);
    };
  };
  const auto started = std::chrono::steady_clock::now();
  network_->ShowLeaderboards(kCenter, "best", TimeScope::kWeek);
  network_->LoadScores(scope_, kCenter, {"best", TimeScope::kAllTime, 1, kScores},
                       hear(ranked_best));
  network_->LoadScores(scope_, kCenter, {"fast", TimeScope::kToday, 1, kScores}, hear(ranked_fast));
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - started;
  EXPECT_LT(taken.count(), 1.5);

  // Each of the two boards gives a heading and its ten first rows, 2 * 11 = 22 lines, so the
  // second heading is at index 11.
  ASSERT_EQ(heard_.size(), 22);
  EXPECT_THAT(std::vector(heard_.begin(), heard_.begin() + 3),
              ElementsAre("Best, this week", "1.  " + best[0] + "=999", "2.  " + best[1] + "=999"));
  EXPECT_EQ(heard_[11], "Fastest, this week");
  EXPECT_EQ(heard_[12], "1.  " + fast[0] + "=0");
  RunASecond();
  EXPECT_EQ(ranked_best, best);
  EXPECT_EQ(ranked_fast, fast);
}

TEST_F(LocalGameNetworkTest, ALedgerThatLeadsToAPipeIsNeitherOpenedNorReplacedAndToldOfOnce) {
  // Opening a pipe to write blocks until somebody reads from it, so a ledger opened without a look
  // at its type would hang the game.
  const Path pipe = directory_ / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The target is relative to the link's own directory, so it leads to the pipe made above.
  std::filesystem::create_symlink("pipe", directory_ / "ledger");
  SignIn(kCenter);
  testing::internal::CaptureStderr();
  // Two scores are submitted but only one warning is expected, so the second failure has to stay
  // silent.
  for (int value : {900, 950}) {
    Submit("best", value);
    RunASecond();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "warning: " + (directory_ / "ledger").string() +
                " is not a regular file: nothing is added to it while the game runs\n");
  EXPECT_EQ(std::filesystem::symlink_status(pipe).type(), std::filesystem::file_type::fifo);
}

}  // namespace
}  // namespace platform
