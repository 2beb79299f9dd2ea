#include "service/http_server.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <regex>
#include <thread>

#include "support/raw_client.h"
#include "support/wait_until.h"

namespace quillomar {
namespace {

using namespace std::chrono_literals;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

constexpr auto kRequestTime = 500ms;
constexpr auto kStallTime = 1s;
// Far more than the kernel takes into its buffers, which may hold a few megabytes at each end.
constexpr size_t kLargeBytes = 16 << 20;
// More than the kernel takes in at once for a client with a small receive buffer, so that the
// answer has to wait for such a client to take some of it.
constexpr size_t kPackBytes = 4 << 20;

// Answers with the path and the fields that it was given.
class HttpServerTest : public testing::Test {
 protected:
  HttpServerTest() {
    const auto echo = [](const HttpServer::Request& request) {
      std::string text = request.path;
      for (const auto& [name, value] : request.fields) {
        text.append(" ").append(name).append("=").append(value);
      }
      return HttpServer::Answer{.body = text, .content_type = "text/plain"};
    };
    server_.Get("/echo", echo);
    server_.Post("/echo", echo);
    server_.Get("/throws", [](const auto&) -> HttpServer::Answer {
      throw std::runtime_error("no more paper");
    });
    server_.Get("/throws-other", [](const auto&) -> HttpServer::Answer { throw 42; });
    server_.Get("/no-status", [](const auto&) { return HttpServer::Answer{.status = 1000}; });
    for (const auto& [path, size] : {std::pair("/large", kLargeBytes), {"/pack", kPackBytes}}) {
      server_.Get(path, [body = std::make_shared<const std::string>(size, 'A')](const auto&) {
        return HttpServer::Answer{.shared_body = body};
      });
    }
    port_ = server_.Start("127.0.0.1", 0).value();
  }

  std::string Exchange(std::string_view request) {
    RawClient client(port_);
    client.Send(request);
    std::string answer = client.Read();
    EXPECT_TRUE(client.closed()) << request;
    return answer;
  }

  HttpServer server_{{}, kRequestTime, kStallTime};
  int port_ = 0;
};

TEST_F(HttpServerTest, AnswersOneRequestAConnectionAndRefusesWhatItCannotBound) {
  const std::string form = "name=Zo%C3%AB+%26&name=second&blank&%zz=100%";
  constexpr size_t kTooLarge = HttpServer::kMaxBodyBytes + 1;
  const struct {
    std::string request;
    std::string status;
    std::optional<std::string> body = std::nullopt;
  } cases[] = {
      {"GET /%65cho?a=1&a=2&b=x+y%21 HTTP/1.1\r\n\r\n", "200", "/echo a=1 b=x y!"},
      {"POST /echo HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
       "Content-Length: " +
           std::to_string(form.size()) + "\r\n\r\n" + form,
       "200", "/echo %zz=100% blank= name=Zoë &"},
      {"POST /echo?name=query HTTP/1.1\r\nContent-Length: 10\r\n\r\nname=body&", "200",
       "/echo name=query"},
      {"GET /echo HTTP/1.1\r\n\r\nGET /echo?second=1 HTTP/1.1\r\n\r\n", "200", "/echo"},
      {fmt::format("POST /echo HTTP/1.1\r\nContent-Length: {}\r\n\r\n", kTooLarge), "413"},
      {fmt::format("GET /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}", kTooLarge,
                   std::string(kTooLarge, 'a')),
       "413"},
      {"POST /echo HTTP/1.1\r\n\r\n", "411"},
      {"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n\r\n", "411"},
      {"POST /echo HTTP/1.1\r\nContent-Encoding: gzip\r\nContent-Length: 1\r\n\r\na", "411"},
      {"HEAD /echo HTTP/1.1\r\n\r\n", "200", ""},
      {"GET /elsewhere HTTP/1.1\r\n\r\n", "404"},
      {"PUT /echo HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "404"},
      {"GET /throws HTTP/1.1\r\n\r\n", "500"},
      {"GET /throws-other HTTP/1.1\r\n\r\n", "500"},
      {"GET /no-status HTTP/1.1\r\n\r\n", "500"},
      {"HELLO\r\n\r\n", "400"},
      {"GET /echo HTTP/1.1\r\nX-Long: " + std::string(9000, 'a') + "\r\n\r\n", "431"},
  };
  for (const auto& [request, status, body] : cases) {
    const std::string answer = Exchange(request);
    const std::string shown = request.substr(0, 100);
    EXPECT_THAT(answer, StartsWith("HTTP/1.1 " + status)) << shown;
    EXPECT_THAT(answer, HasSubstr("Connection: close")) << shown;
    if (body) {
      EXPECT_THAT(answer, EndsWith("\r\n\r\n" + *body)) << shown;
    }
  }
}

TEST_F(HttpServerTest, AsksForABodyThatWaitsToBeAskedFor) {
  RawClient client(port_);
  client.Send("POST /echo HTTP/1.1\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n");
  EXPECT_THAT(client.Read(5s, "\r\n\r\n"), StartsWith("HTTP/1.1 100 Continue\r\n"));
  client.Send("a=1");
  EXPECT_THAT(client.Read(), EndsWith("/echo a=1"));
  // HTTP/1.0 has no such interim answers: its client is sent only the answer itself.
  RawClient older(port_);
  older.Send("POST /echo HTTP/1.0\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n");
  older.Send("a=2");
  const std::string answer = older.Read();
  EXPECT_THAT(answer, StartsWith("HTTP/1.1 200"));
  EXPECT_THAT(answer, EndsWith("/echo a=2"));
}

TEST_F(HttpServerTest, CutsARequestThatIsNotWholeByItsDeadlineHoweverItTrickles) {
  RawClient slow(port_);
  slow.Send("POST /echo HTTP/1.1\r\n");
  const auto lasted = TimeOf([&] {
    // Ten seconds of lines, far past the deadline.
    for (int line = 0; line < 100 && !slow.closed(); ++line) {
      slow.Send("X-Slow: 1\r\n");
      EXPECT_EQ(slow.Read(100ms), "");
    }
  });
  EXPECT_TRUE(slow.closed());
  EXPECT_GT(lasted, kRequestTime - 100ms);
  EXPECT_LT(lasted, kRequestTime + 4s);
}

// A client with a small receive buffer that takes a few kilobytes at a time, far slower than the
// kernel's buffers drain on their own, but far faster than the least speed.
TEST_F(HttpServerTest, CutsAnAnswerThatStopsMovingButNotOneThatMovesSlowly) {
  constexpr int kReceiveBuffer = 16 << 10;
  constexpr int kBite = 8 << 10;
  constexpr auto kPause = 10ms;
  RawClient stalled(port_, "127.0.0.1", kReceiveBuffer);
  RawClient slow(port_, "127.0.0.1", kReceiveBuffer);
  stalled.Send("GET /large HTTP/1.1\r\n\r\n");
  slow.Send("GET /pack HTTP/1.1\r\n\r\n");

  std::string slowly;
  const auto lasted = TimeOf([&] {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!slow.closed() && std::chrono::steady_clock::now() < deadline) {
      slowly += slow.ReadSome(kBite);
      std::this_thread::sleep_for(kPause);
    }
  });
  // The answer took some stall times, which a flat deadline of one would have cut.
  ASSERT_GT(lasted, 2 * kStallTime);
  const size_t body = slowly.find("\r\n\r\n") + 4;
  EXPECT_EQ(slowly.size() - body, kPackBytes);
  EXPECT_EQ(slowly.find_first_not_of('A', body), std::string::npos);

  std::this_thread::sleep_for(std::max<std::chrono::nanoseconds>(4 * kStallTime - lasted, 0ns));
  const size_t cut = stalled.Read(10s).size();
  EXPECT_TRUE(stalled.closed());
  EXPECT_LT(cut, kLargeBytes);
}

// An address's whole share takes large answers, steadily but for longer than any of them is held
// for its own sake, while another connection of that address waits.
TEST_F(HttpServerTest, ANewcomerPastItsAddressShareWaitsForThoseWhoseAnswersAreGoingOut) {
  constexpr int kReceiveBuffer = 64 << 10;
  constexpr int kBite = 32 << 10;
  constexpr auto kPause = 20ms;
  constexpr char kFrom[] = "127.0.0.5";
  std::deque<RawClient> readers;
  // Of each answer, what has come of its head, and then the bytes of its body.
  std::vector<std::pair<std::string, size_t>> answers(HttpServer::kConnectionsPerAddress);
  for (size_t i = 0; i < HttpServer::kConnectionsPerAddress; ++i) {
    readers.emplace_back(port_, kFrom, kReceiveBuffer).Send("GET /pack HTTP/1.1\r\n\r\n");
  }
  RawClient newcomer(port_, kFrom);
  newcomer.Send("GET /echo HTTP/1.1\r\n\r\n");

  const auto lasted = TimeOf([&] {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::ranges::any_of(readers, [](const RawClient& each) { return !each.closed(); }) &&
           std::chrono::steady_clock::now() < deadline) {
      for (size_t i = 0; i < readers.size(); ++i) {
        auto& [head, body] = answers[i];
        const std::string bite = readers[i].ReadSome(kBite);
        const size_t end = head.find("\r\n\r\n");
        if (end == std::string::npos) {
          head += bite;
        } else {
          body += bite.size();
        }
      }
      std::this_thread::sleep_for(kPause);
    }
  });
  EXPECT_GT(lasted, 2 * HttpServer::kArrivalTime);
  for (const auto& [head, body] : answers) {
    EXPECT_EQ(head.size() - head.find("\r\n\r\n") - 4 + body, kPackBytes) << head.substr(0, 12);
  }
  EXPECT_THAT(newcomer.Read(10s), EndsWith("\r\n\r\n/echo"));
}

TEST(HttpServerFailureTest, TellsOfAFailureAndWhereOnStandardErrorAndCountsItsRepeats) {
  constexpr int kRequests = 40;
  testing::internal::CaptureStderr();
  {
    HttpServer server;
    server.Get("/throws", [](const auto&) -> HttpServer::Answer {
      throw std::runtime_error("no more paper");
    });
    const int port = server.Start("127.0.0.1", 0).value();
    for (int i = 0; i < kRequests; ++i) {
      RawClient client(port);
      client.Send("GET /throws HTTP/1.1\r\n\r\n");
      EXPECT_THAT(client.Read(), StartsWith("HTTP/1.1 500"));
    }
  }
  const std::string told = testing::internal::GetCapturedStderr();
  // Each line tells of the first failure, or of how many came after it.
  const std::regex line(
      R"(warning: the service failed in GET /throws( (\d+) more times)?: no more paper)");
  int lines = 0;
  int failures = 0;
  for (auto each = std::sregex_iterator(told.begin(), told.end(), line);
       each != std::sregex_iterator(); ++each) {
    ++lines;
    failures += (*each)[2].matched ? std::stoi((*each)[2]) : 1;
  }
  EXPECT_EQ(failures, kRequests) << told;
  EXPECT_LT(lines, kRequests / 4) << told;
}
}  // namespace
}  // namespace quillomar
