/*
 * Runs the helper program that draws web pages, on a virtual display and against a loopback site,
 * and judges it by the pictures it sends back. The pages are plain areas of colour, so a single
 * pixel tells which page is shown and whether it has scrolled. While TopBecomes polls for a colour
 * it also gathers, in errors_, one flag for each request the helper reports, true for a failed
 * one.
 */
#include "platform/native/web_process.h"

#include <gmock/gmock.h>

#include "support/loopback_server.h"
#include "support/virtual_display.h"
#include "support/wait_until.h"

namespace platform {
namespace {

using quillomar::LoopbackServer;
using quillomar::WaitUntil;
using testing::ElementsAre;
using Reply = LoopbackServer::Reply;

// Opacity is in the highest byte, followed by red, green and blue.
constexpr uint32_t kRed = 0xffff0000;
constexpr uint32_t kGreen = 0xff00ff00;
constexpr uint32_t kBlue = 0xff0000ff;
constexpr uint32_t kWhite = 0xffffffff;

// A red link to a file, and below the edge of the view a green one to a blue page.
Reply Site(const LoopbackServer::Request& request) {
  const char* first = R"(<!DOCTYPE html><body style="margin: 0">
    <a href="file:///etc/passwd" style="display: block; height: 300px; background: #f00"></a>
    <a href="/next" style="display: block; height: 900px; background: #0f0"></a>)";
  return {.body = request.path == "/next" ? R"(<body style="background: #00f">)" : first,
          .headers = "Content-Type: text/html\r\nSet-Cookie: visitor=1\r\n"};
}

class WebProcessTest : public testing::Test {
 protected:
  bool TopBecomes(uint32_t colour) {
    return WaitUntil([&] {
      const WebProcess::News news = process_.Poll();
      errors_.insert(errors_.end(), news.requests.begin(), news.requests.end());
      // The pixel at column 10 of row 10, as the rows lie one after another: index 4010 in a view
      // 400 wide.
      return news.picture && news.picture->pixels.at(news.picture->width * 10 + 10) == colour;
    });
  }

  // Declared before the process, so that the display is there when the helper starts and goes only
  // after it.
  quillomar::VirtualDisplay display_;
  WebProcess process_{Path(QUILLOMAR_BUILD_DIR) / "quillomar-webview"};
  std::vector<bool> errors_;
};

TEST_F(WebProcessTest, ShowsScrollsAndFollowsOnlyWebLinksWithoutCookies) {
  const LoopbackServer server(Site);
  process_.Open(server.address(), 400, 300, 1);
  ASSERT_TRUE(TopBecomes(kRed));
  // The red link leads to a file and must do nothing. Had it been followed, scrolling by 400, past
  // the 300 of red, would not bring up the green.
  process_.Click(50, 50);
  process_.Scroll(50, 50, 0, 400);
  ASSERT_TRUE(TopBecomes(kGreen));
  process_.Click(50, 200);
  ASSERT_TRUE(TopBecomes(kBlue));

  // Two loads, the first page and the blue one, both without an error; the refused link adds no
  // entry.
  EXPECT_THAT(errors_, ElementsAre(false, false));
  // Both replies set a cookie, so the request for the second page would carry it if cookies were
  // kept.
  for (const auto& request : server.requests()) {
    EXPECT_THAT(request.head, testing::Not(testing::HasSubstr("visitor")));
  }
}

TEST_F(WebProcessTest, ReportsAPageThatFailsAndRefusesFiles) {
  for (const std::string& address : {LoopbackServer::DeadAddress(), std::string("file:///etc")}) {
    // Emptied so that the error of the first address cannot stand in for that of the second.
    errors_.clear();
    process_.Open(address, 400, 300, 1);
    ASSERT_TRUE(TopBecomes(kWhite));
    EXPECT_THAT(errors_, testing::Contains(true)) << address;
  }
}

TEST(WebProcessFailureTest, NoticesAHelperThatIsMissingOrHasEnded) {
  EXPECT_FALSE(WebProcess("/no/such/program").running());
  // This program ends at once, so Open may find nobody to talk to and has to cope with that.
  WebProcess ending("/bin/true");
  ending.Open("http://127.0.0.1/", 400, 300, 1);
  EXPECT_TRUE(WaitUntil([&] {
    ending.Poll();
    return !ending.running();
  }));
}

}  // namespace
}  // namespace platform
