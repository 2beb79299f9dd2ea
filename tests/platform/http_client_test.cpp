/*
 * Tests the HTTP client against small servers on the loopback interface, each of which answers in
 * a set way, from a plain reply to one that hangs or breaks off. A test asks for posts or
 * downloads, then lets the loop run until the client has nothing outstanding. Only after that are
 * the kept responses, the files in the temporary directory and the requests that the server saw
 * compared with what is expected. Limits are shortened where a test has to run into them.
 */
#include "platform/net/http_client.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "support/loopback_server.h"
#include "support/temporary_directory.h"
#include "support/wait_until.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using quillomar::LoopbackServer;
using quillomar::Settle;
using quillomar::WaitUntil;
using testing::HasSubstr;
using Reply = LoopbackServer::Reply;

class HttpClientTest : public testing::Test {
 protected:
  // Copies each response into responses_ in the order in which the callbacks run, so a test that
  // indexes them relies on that order.
  HttpClient::Callback Keep() {
    return [this](const HttpResponse& response) { responses_.push_back(response); };
  }
  // Counts whatever stands directly in the directory, so a draft left behind shows up as one file
  // too many.
  int FileCount() const {
    return std::distance(std::filesystem::directory_iterator(directory_.path()), {});
  }

  quillomar::TemporaryDirectory directory_;
  Loop loop_{60};
  Scope scope_{loop_};
  HttpClient http_{loop_};
  std::vector<HttpResponse> responses_;
};

TEST_F(HttpClientTest, PostsAFormInOrderAndAnswersWithinAFrame) {
  const LoopbackServer server(Reply::Status(403, "refused"));
  http_.PostForm(scope_, server.address() + "/scores",
                 {{"name", "Zoë & A=B+%20"}, {"data", "7"}, {"data", "7"}, {"day", "'03-07'"}},
                 Keep());
  ASSERT_TRUE(WaitUntil([&] {
    loop_.RunFrame();
    return !responses_.empty();
  }));

  const auto request = server.requests().at(0);
  EXPECT_EQ(request.method + request.path, "POST/scores");
  EXPECT_THAT(request.head, HasSubstr("application/x-www-form-urlencoded"));
  // A blank becomes '+', so a real '+' must be %2B, and the '%' of "%20" becomes %25 to arrive as
  // typed. The accented letter is sent as its two UTF-8 bytes, and the repeated field is kept
  // twice.
  EXPECT_EQ(request.body, "name=Zo%C3%AB+%26+A%3DB%2B%2520&data=7&data=7&day=%2703-07%27");
  // A complete answer is no error even when it refuses; only its status tells.
  EXPECT_FALSE(responses_[0].is_error);
  EXPECT_EQ(responses_[0].status, 403);
  EXPECT_EQ(responses_[0].body, "refused");
}

TEST_F(HttpClientTest, ADownloadReplacesItsFileOnlyWithASuccessfulAnswer) {
  const LoopbackServer server([](const LoopbackServer::Request& request) {
    if (request.path == "/moved") return Reply::Redirect("/words");
    if (request.path == "/empty") return Reply::Ok("");
    return request.path == "/words" ? Reply::Ok("WORD\n") : Reply::Status(404, "<html>");
  });
  // Each file begins as "old". The redirect and the empty answer succeed and replace it, even with
  // nothing, while the 404 must leave it alone.
  for (const std::string name : {"moved", "empty", "missing"}) {
    WriteFile(directory_ / name, "old");
    http_.Download(scope_, server.address() + "/" + name, directory_ / name);
  }
  // Here "moved" is a plain file, so no file can be made below it. This is the only request with a
  // callback, which makes its error the first response.
  http_.Download(scope_, server.address() + "/words", directory_ / "moved/below a file", Keep());
  ASSERT_TRUE(Settle(http_));

  EXPECT_EQ(ReadFile(directory_ / "moved"), "WORD\n");
  EXPECT_EQ(ReadFile(directory_ / "empty"), "");
  EXPECT_EQ(ReadFile(directory_ / "missing"), "old");
  EXPECT_EQ(FileCount(), 3);
  EXPECT_TRUE(responses_.at(0).is_error);
}

TEST_F(HttpClientTest, ADownloadIsWholeOnlyWhenItsAnswerMarksWhereItEnds) {
  using Framing = Reply::Framing;
  const std::string body = "WORD\nWORDS\n";
  struct Case {
    const char* name;
    Reply reply;
    bool error;
    bool stored;
  };
  const Case cases[] = {
      {"stated length", Reply::Ok(body), false, true},
      {"chunked", Reply::Ok(body).With(Framing::kChunked), false, true},
      {"chunked and cut", Reply::Cut(body).With(Framing::kChunked), true, false},
      {"closed halfway", Reply::Cut(body).With(Framing::kClose), true, false},
      {"closed", Reply::Ok(body).With(Framing::kClose), true, false},
      {"closed after a refusal", Reply::Status(404, body).With(Framing::kClose), false, false},
  };
  for (const Case& each : cases) {
    const LoopbackServer server(each.reply);
    http_.Download(scope_, server.address(), directory_ / each.name, Keep());
    ASSERT_TRUE(Settle(http_));
    EXPECT_EQ(responses_.back().is_error, each.error) << each.name;
    EXPECT_EQ(ReadFile(directory_ / each.name), each.stored ? std::optional(body) : std::nullopt)
        << each.name;
  }
  // Only the stated length and the chunked answer leave a file; the failed ones leave no draft
  // either.
  EXPECT_EQ(FileCount(), 2);
}

TEST_F(HttpClientTest, ADownloadWritesItsDraftAnewWhateverStandsInItsPlace) {
  const LoopbackServer server(Reply::Ok("WORD\n"));
  const Path elsewhere = directory_ / "elsewhere";
  WriteFile(elsewhere, "kept");
  // The draft names of the first requests of a new client in this process.
  HttpClient http(loop_);
  // A draft is named after its target, the process and the request's number, such as "file1.", the
  // process id and "-1.part".
  const auto draft = [&](int request) {
    return fmt::format("{}/file{}.{}-{}.part", directory_.path().string(), request, getpid(),
                       request);
  };
  // Opening a pipe for writing blocks until somebody reads from it, so a client that wrote into it
  // would never settle.
  ASSERT_EQ(mkfifo(draft(1).c_str(), 0600), 0);
  // Writing through this link would overwrite the other file, which is why its "kept" is checked
  // at the end.
  std::filesystem::create_symlink(elsewhere, draft(2));
  for (int request = 1; request <= 2; ++request) {
    http.Download(scope_, server.address(), directory_ / fmt::format("file{}", request), Keep());
  }
  ASSERT_TRUE(Settle(http));
  ASSERT_EQ(responses_.size(), 2);
  EXPECT_FALSE(responses_[0].is_error || responses_[1].is_error);
  EXPECT_EQ(ReadFile(directory_ / "file1"), "WORD\n");
  EXPECT_EQ(ReadFile(directory_ / "file2"), "WORD\n");
  EXPECT_EQ(ReadFile(elsewhere), "kept");
  EXPECT_FALSE(std::filesystem::exists(draft(1)) || std::filesystem::exists(draft(2)));
}

TEST_F(HttpClientTest, BadAnswersAreErrorsAndLeaveNoFile) {
  const LoopbackServer hanging(Reply::Hang());
  const LoopbackServer endless(Reply::Endless());
  const LoopbackServer cut(Reply::Cut("half of an answer"));
  const LoopbackServer circular(Reply::Redirect("/again"));
  const LoopbackServer to_a_file(Reply::Redirect("file:///etc/passwd"));
  // Half a second ends the requests that would otherwise hang, and the download limit is 1 MiB.
  HttpClient http(loop_, {.form_time = 500ms, .file_time = 500ms, .download_bytes = 1 << 20});
  const std::vector<std::string> urls = {hanging.address(),    endless.address(),
                                         cut.address(),        circular.address(),
                                         to_a_file.address(),  LoopbackServer::DeadAddress(),
                                         "file:///etc/passwd", ""};
  for (const std::string& url : urls) {
    const auto expect_error = [&, url](const HttpResponse& response) {
      EXPECT_TRUE(response.is_error) << url;
      // The endless answer has to fail for its size, not merely because its time ran out.
      if (url == endless.address()) {
        EXPECT_THAT(response.body, HasSubstr("too large"));
      }
      responses_.push_back(response);
    };
    http.PostForm(scope_, url, {}, expect_error);
    http.Download(scope_, url, directory_ / "file", expect_error);
  }
  ASSERT_TRUE(Settle(http));
  // Every address is asked twice, once by post and once by download, so eight addresses give 16
  // responses.
  EXPECT_EQ(responses_.size(), 2 * urls.size());
  EXPECT_EQ(FileCount(), 0);
}

TEST_F(HttpClientTest, ARequestThatMakesNoRealProgressIsGivenUpAndLeavesNoFile) {
  const LoopbackServer dripping(Reply::Drip(std::string(100, 'A')));
  // 100 bytes in 50 s is one every half second. A limit on silence alone would be reset by each
  // byte and never reach its 1 s.
  HttpClient http(loop_, {.stall_time = 1s});
  http.Download(scope_, dripping.address(), directory_ / "file", Keep());
  http.PostForm(scope_, dripping.address(), {}, Keep());
  // Dripped to the end, the body would take 50 s.
  EXPECT_LT(quillomar::TimeOf([&] { ASSERT_TRUE(Settle(http)); }), 20s);
  ASSERT_EQ(responses_.size(), 2);
  EXPECT_TRUE(responses_[0].is_error && responses_[1].is_error);
  EXPECT_EQ(FileCount(), 0);
}

// Far more downloads than connections, each answered slowly, so that the last of them wait beyond
// every time limit before they start, and a request to another host that goes meanwhile.
TEST_F(HttpClientTest, OpensAFewConnectionsToAHostAtOnceAndCountsNoLimitWhileARequestWaits) {
  constexpr int kDownloads = 30;
  constexpr auto kAnswerTime = 250ms;
  const HttpLimits limits{.file_time = 1s, .stall_time = 1s};
  const LoopbackServer other(Reply::Ok("other"));
  // Atomic, since the server answers several requests at the same time.
  std::atomic<size_t> under_way = 0;
  std::atomic<size_t> most = 0;
  const LoopbackServer server([&](const LoopbackServer::Request&) {
    const size_t now = ++under_way;
    size_t seen = most;
    // Raises the maximum to this count unless another thread has already set a higher one. A
    // failed exchange loads the newer value into seen, and the condition is tested again.
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
    // The other host's request does not wait behind these.
    WaitUntil([&] { return !other.requests().empty(); }, 5s);
    std::this_thread::sleep_for(kAnswerTime);
    --under_way;
    return Reply::Ok("WORD\n");
  });
  HttpClient http(loop_, limits);
  for (int i = 0; i < kDownloads; ++i) {
    http.Download(scope_, server.address(), directory_ / fmt::format("file{}", i), Keep());
  }
  http.PostForm(scope_, other.address(), {}, Keep());
  const auto lasted = quillomar::TimeOf([&] { ASSERT_TRUE(Settle(http)); });

  // Equality checks both sides: the limit is never passed, and the client does use all the
  // connections it may.
  EXPECT_EQ(most, limits.connections_per_host);
  // The whole run outlasts the time allowed to one file, yet every download succeeds, so waiting
  // in the queue was not counted.
  EXPECT_GT(lasted, limits.file_time);
  ASSERT_EQ(responses_.size(), kDownloads + 1);
  for (const HttpResponse& response : responses_)
    EXPECT_TRUE(response.succeeded()) << response.body;
  for (int i = 0; i < kDownloads; ++i) {
    EXPECT_EQ(ReadFile(directory_ / fmt::format("file{}", i)), "WORD\n") << i;
  }
}

TEST_F(HttpClientTest, APostOutlivesItsScopeButItsCallbackDoesNot) {
  const LoopbackServer server(Reply::Ok("late"));
  http_.PostForm(scope_, server.address(), {{"score", "7"}}, Keep());
  // Ends the scope before the loop has run a frame. The form must still reach the server, while
  // its callback is dropped.
  scope_.End();
  ASSERT_TRUE(Settle(http_));
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests()[0].body, "score=7");
  EXPECT_TRUE(responses_.empty());
}

// Held downloads fill their host's places and its queue. Those that their asker gives up, and those
// whose scope ends, make room at once, and nobody hears of them again.
TEST_F(HttpClientTest, ADownloadGivenUpOrLeftByItsScopeFreesItsPlaceAtOnce) {
  const size_t places = HttpLimits{}.connections_per_host;
  const LoopbackServer server([](const LoopbackServer::Request& request) {
    return request.path == "/next" ? Reply::Ok("next") : Reply::Hang();
  });
  Scope ending(loop_);
  std::vector<HttpClient::RequestId> given_up;
  // Twice as many downloads as places: half are held by the server and half wait. Alternating the
  // scopes puts both kinds among the first and the last.
  for (size_t i = 0; i < 2 * places; ++i) {
    const Path file = directory_ / fmt::format("held{}", i);
    if (i % 2 == 0) {
      given_up.push_back(http_.Download(scope_, server.address() + "/held", file, Keep()));
    } else {
      http_.Download(ending, server.address() + "/held", file, Keep());
    }
  }
  // Waits until every place is taken, so that giving up has to free connections in use as well as
  // queued requests.
  ASSERT_TRUE(WaitUntil([&] { return server.requests().size() == places; }));
  http_.GiveUp(given_up);
  ending.End();
  http_.Download(scope_, server.address() + "/next", directory_ / "next", Keep());

  // Otherwise the next waits until the held ones have stalled for their whole stall time.
  EXPECT_LT(quillomar::TimeOf([&] { ASSERT_TRUE(Settle(http_)); }), kStallTime / 3);
  ASSERT_EQ(responses_.size(), 1);
  EXPECT_TRUE(responses_[0].succeeded());
  // The one request more is the next, so none of the waiting downloads was started after being
  // given up.
  EXPECT_EQ(server.requests().size(), places + 1);
  EXPECT_EQ(FileCount(), 1);
  EXPECT_EQ(ReadFile(directory_ / "next"), "next");
}

// Each download is given up as soon as it is asked for, so that the worker hears of many of them
// together with their give-ups, and of some only after. None may go on holding a place: a held
// one would stay outstanding until its whole stall time had passed.
TEST_F(HttpClientTest, DownloadsGivenUpAsSoonAsTheyStartAreAllGivenUp) {
  constexpr int kDownloads = 2000;
  const LoopbackServer server([](const LoopbackServer::Request& request) {
    return request.path == "/next" ? Reply::Ok("next") : Reply::Hang();
  });
  for (int i = 0; i < kDownloads; ++i) {
    http_.GiveUp({http_.Download(scope_, server.address() + "/held", directory_ / "held", Keep())});
  }
  // A single download still holding a place would outlast this sixth of the stall time, so
  // settling in time means that all were let go.
  ASSERT_TRUE(Settle(http_, kStallTime / 6)) << http_.outstanding() << " are still outstanding";

  http_.Download(scope_, server.address() + "/next", directory_ / "next", Keep());
  ASSERT_TRUE(Settle(http_, kStallTime / 6));
  // Only the last download may answer; none of the 2000 given up may call back.
  ASSERT_EQ(responses_.size(), 1);
  EXPECT_TRUE(responses_[0].succeeded());
  EXPECT_EQ(FileCount(), 1);
  EXPECT_EQ(ReadFile(directory_ / "next"), "next");
}

TEST_F(HttpClientTest, APostGetsOutAtExitButAHangingServiceDoesNotHoldItUp) {
  const LoopbackServer server(Reply::Hang());
  // The grace is a fraction of a second; a client that waited for the answer would never return.
  EXPECT_LT(quillomar::TimeOf([&] { HttpClient(loop_).PostForm(scope_, server.address(), {}); }),
            5s);
  // The post was sent before the client went, although nobody waited for its answer.
  EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(HttpClientTest, LoopbackBypassesTheProxy) {
  const LoopbackServer proxy(Reply::Ok("proxy"));
  const LoopbackServer server(Reply::Ok("direct"));
  setenv("http_proxy", proxy.address().c_str(), 1);
  // Names another host, so that loopback addresses are not exempted by this setting but by the
  // client itself.
  setenv("no_proxy", "other.invalid", 1);
  // Names under .invalid never resolve, so the second request can be answered only through the
  // proxy.
  for (const std::string& url : {server.address(), std::string("http://scores.invalid")}) {
    http_.PostForm(scope_, url, {}, Keep());
    ASSERT_TRUE(Settle(http_));
  }
  unsetenv("http_proxy");
  EXPECT_EQ(responses_.at(0).body, "direct");
  EXPECT_EQ(responses_.at(1).body, "proxy");
}

}  // namespace
}  // namespace platform
