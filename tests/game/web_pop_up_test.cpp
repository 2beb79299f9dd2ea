/*
 * Lays a real web pop-up over the launched game and judges it by captured pixels, shown texts and
 * reported errors. Start launches the game and builds the pop-up with a chosen helper program, and
 * Show then opens an address in it. Nothing advances unless frames run, so the checks on a page go
 * through RunUntil.
 */
#include "platform/native/web_pop_up.h"

#include "game/game_test.h"
#include "support/loopback_server.h"
#include "support/virtual_display.h"
#include "support/wait_until.h"

namespace quillomar {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using Reply = LoopbackServer::Reply;

constexpr Rect kFrame{0, 100, 640, 400};
constexpr Vec2 kInside{50, 150};

// A red link to a file, and below the edge of the view a green one to a blue page.
Reply Site(const LoopbackServer::Request& request) {
  // The page is four views tall, one red and three green, so the colour on the screen tells how
  // far it has scrolled.
  const char* first = R"(<!DOCTYPE html><body style="margin: 0">
    <a href="file:///etc/passwd" style="display: block; height: 100vh; background: #f00"></a>
    <a href="/next" style="display: block; height: 300vh; background: #0f0"></a>)";
  return {.body = request.path == "/next" ? R"(<body style="background: #00f">)" : first,
          .headers = "Content-Type: text/html\r\nSet-Cookie: visitor=1\r\n"};
}

// The driver's own pop-up loads nothing, so these tests lay a real one over the game.
class WebPopUpTest : public GameTest {
 protected:
  void Start(const Path& helper = Path(QUILLOMAR_BUILD_DIR) / "quillomar-webview") {
    Launch();
    pop_up_.emplace(game().engine().stage, helper, [] { return 1; });
  }
  void TearDown() override {
    // The pop-up was given the game's stage, so it goes before the base class tears the game down.
    pop_up_.reset();
    GameTest::TearDown();
  }

  void Show(const std::string& address, const Rect& frame = kFrame) {
    errors_.clear();
    pop_up_->Show(game().engine().scope, address, frame,
                  [this](bool is_error) { errors_.push_back(is_error); });
  }
  bool RunUntil(const std::function<bool()>& happened) {
    return WaitUntil([&] {
      game().engine().RunFrame();
      return happened();
    });
  }
  bool Becomes(int rgb) {
    return RunUntil([&] {
      // Samples one point, halfway across and a quarter of the way down, which must lie within the
      // pop-up. The channels are packed as 0xRRGGBB, so pure green gives 0x00ff00.
      const platform::Bitmap screen = game().engine().window.Capture(game().engine().stage);
      const auto pixel = screen.pixels.at(screen.height / 4 * screen.width + screen.width / 2);
      return (pixel.red << 16 | pixel.green << 8 | pixel.blue) == rgb;
    });
  }
  bool Says(const std::string& words) {
    return std::ranges::any_of(Look().TextsIn(""), testing::Matches(HasSubstr(words)));
  }

  std::optional<VirtualDisplay> display_;
  std::optional<platform::WebPopUp> pop_up_;
  std::vector<bool> errors_;
};

TEST_F(WebPopUpTest, ScrollsAndFollowsOnlyWebLinksAndKeepsNoCookies) {
  const LoopbackServer server(Site);
  display_.emplace();
  Start();
  Show(server.address());
  EXPECT_TRUE(Says("Loading"));
  ASSERT_TRUE(Becomes(0xff0000));
  // This tap hits the red file link, which must do nothing. The drag then covers 370 of the 400
  // units of red, enough to bring green to the sampled point.
  game().Tap(kInside);
  game().Press({50, 480});
  game().Move({50, 110});
  game().Release();
  ASSERT_TRUE(Becomes(0x00ff00));
  game().Wheel(kInside, 9);
  ASSERT_TRUE(Becomes(0xff0000));
  game().Wheel(kInside, -5);
  ASSERT_TRUE(Becomes(0x00ff00));
  game().Tap(kFrame.centre());
  ASSERT_TRUE(Becomes(0x0000ff));

  // One success for each page loaded, the first and /next. The file link reports nothing.
  EXPECT_THAT(errors_, ElementsAre(false, false));
  // The request for /next follows a reply that set the cookie, so a kept cookie would show in its
  // head.
  for (const auto& request : server.requests()) {
    EXPECT_THAT(request.head, testing::Not(HasSubstr("visitor")));
  }
}

TEST_F(WebPopUpTest, ReportsAPageThatFailsAndRefusesAFile) {
  display_.emplace();
  Start();
  for (const std::string& address : {LoopbackServer::DeadAddress(), std::string("file:///etc")}) {
    // Show empties errors_, so each address has to report an error of its own.
    Show(address);
    ASSERT_TRUE(RunUntil([&] { return !Says("Loading"); }));
    EXPECT_THAT(errors_, Contains(true)) << address;
  }
}

TEST_F(WebPopUpTest, SaysWhenItsHelperIsMissingButATinyOneNeedsNone) {
  Start("/no/such/program");
  // Two units square: the address is kept but no message appears, even with no helper to run.
  Show("http://127.0.0.1/", {0, 0, 2, 2});
  EXPECT_EQ(pop_up_->address(), "http://127.0.0.1/");
  EXPECT_FALSE(Says("Pages cannot"));
  Show("http://127.0.0.1/");
  EXPECT_TRUE(Says("Pages cannot"));
}

TEST_F(WebPopUpTest, SaysWhenItsHelperEndsAndClosesWithItsScope) {
  // This program exits at once, which stands for a helper that dies.
  Start("/bin/true");
  // A scope of the test's own can end while the game's lives on.
  platform::Scope scope(game().engine().loop);
  pop_up_->Show(scope, "http://127.0.0.1/", kFrame);
  EXPECT_TRUE(RunUntil([&] { return Says("stopped"); }));
  scope.End();
  game().Wait(1);
  EXPECT_FALSE(Says("stopped"));
  EXPECT_EQ(pop_up_->address(), std::nullopt);
}

}  // namespace
}  // namespace quillomar
