#include "service/http_server.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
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
    server_.Get("/throws", [](const auto&) -> HttpServer::Answer { throw std::runtime_error(""); });
    server_.Get("/throws-other", [](const auto&) -> HttpServer::Answer { throw 42; });
    server_.Get("/no-status", [](const auto&) { return HttpServer::Answer{.status = 1000}; });
    server_.Get("/large", [](const auto&) {
      return HttpServer::Answer{.shared_body = std::make_shared<std::string>(kLargeBytes, 'A')};
    });
    port_ = server_.Start("127.0.0.1", 0).value();
  }

  std::string Exchange(std::string_view request) {
    RawClient client(port_);
    client.Send(request);
    std::string answer = client.Read();
    EXPECT_TRUE(client.closed()) << request;
    return answer;
  }

  HttpServer server_{kRequestTime, kStallTime};
  int port_ = 0;
};

TEST_F(HttpServerTest, AnswersOneRequestAConnectionAndRefusesWhatItCannotBound) {
  const std::string form = "name=Zo%C3%AB+%26&name=second&blank&%zz=100%";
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
      {"POST /echo HTTP/1.1\r\nContent-Length: 9000\r\n\r\n", "413"},
      {"GET /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2328\r\n" + std::string(9000, 'a'),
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
    EXPECT_THAT(answer, StartsWith("HTTP/1.1 " + status)) << request;
    EXPECT_THAT(answer, HasSubstr("Connection: close")) << request;
    if (body) {
      EXPECT_THAT(answer, EndsWith("\r\n\r\n" + *body)) << request;
    }
  }
}

TEST_F(HttpServerTest, AsksForABodyThatWaitsToBeAskedFor) {
  RawClient client(port_);
  client.Send("POST /echo HTTP/1.1\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n");
  EXPECT_THAT(client.Read(5s, "\r\n\r\n"), StartsWith("HTTP/1.1 100 Continue\r\n"));
  client.Send("a=1");
  EXPECT_THAT(client.Read(), EndsWith("/echo a=1"));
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

TEST_F(HttpServerTest, CutsAnAnswerThatStopsMovingButNotOneThatMovesSlowly) {
  constexpr int kBite = 64 << 10;
  constexpr auto kPause = 10ms;
  RawClient stalled(port_, "127.0.0.1", kBite);
  RawClient slow(port_, "127.0.0.1", kBite);
  stalled.Send("GET /large HTTP/1.1\r\n\r\n");
  slow.Send("GET /large HTTP/1.1\r\n\r\n");

  std::string slowly;
  const auto lasted = TimeOf([&] {
    for (int bite = 0; bite < 2000 && !slow.closed(); ++bite) {
      slowly += slow.ReadSome(kBite);
      std::this_thread::sleep_for(kPause);
    }
  });
  // The answer took some stall times, which a flat deadline of one would have cut.
  ASSERT_GT(lasted, 2 * kStallTime);
  const size_t body = slowly.find("\r\n\r\n") + 4;
  EXPECT_EQ(slowly.size() - body, kLargeBytes);
  EXPECT_EQ(slowly.find_first_not_of('A', body), std::string::npos);

  std::this_thread::sleep_for(std::max<std::chrono::nanoseconds>(4 * kStallTime - lasted, 0ns));
  const size_t cut = stalled.Read(10s).size();
  EXPECT_TRUE(stalled.closed());
  EXPECT_LT(cut, kLargeBytes);
}

}  // namespace
}  // namespace quillomar
