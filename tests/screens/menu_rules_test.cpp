/*
 * Checks the game number that is proposed from the clock or read from typed text, and where the
 * menu's buttons go for a given screen size, device model and set of build switches.
 */
#include <gtest/gtest.h>

#include "screens/game_number.h"
#include "screens/menu_layout.h"

namespace quillomar {
namespace {

using namespace std::chrono;

TEST(GameNumberTest, TheProposalChangesEverySixMinutesAndKeepsItsZeros) {
  // The number is the day of the month followed by the six-minute slot since midnight: 23:59 is
  // minute 1439, so slot 239, on day 31.
  const std::tuple<LocalTime, std::string, int> cases[] = {
      {local_days(2026y / 3 / 1) + 5min + 59s, "01000", 1000},
      {local_days(2026y / 3 / 1) + 6min, "01001", 1001},
      {local_days(2026y / 3 / 31) + 23h + 59min, "31239", 31239},
  };
  for (const auto& [now, text, value] : cases) {
    EXPECT_EQ(ProposedGameNumber(now).text, text);
    EXPECT_EQ(ProposedGameNumber(now).value, value);
  }
}

TEST(GameNumberTest, OnlyAPlainDecimalIsReadAsANumber) {
  // Numbers lose their fraction and are held between 1 and 99999. Other text gives the sum of its
  // bytes plus 1, without that upper limit: abc is 97 + 98 + 99 + 1 = 295, and é counts as its two
  // UTF-8 bytes, 195 + 169 + 1 = 365.
  const std::pair<std::string, std::string> cases[] = {
      {"42", "42"},    {"007", "007"},      {" 42 ", "42"},
      {"12.9", "12"},  {".5", "1"},         {"0", "1"},
      {"-7", "1"},     {"100000", "99999"}, {std::string(30, '9'), "99999"},
      {"abc", "295"},  {"nan", "318"},      {"inf", "318"},
      {"0x10", "266"}, {"1e3", "202"},      {"1.2.3", "243"},
      {"-", "46"},     {"é", "365"},        {std::string(1000, 'z'), "122001"},
  };
  for (const auto& [typed, shown] : cases) {
    EXPECT_EQ(TypedGameNumber(typed).text, shown) << typed;
    EXPECT_EQ(TypedGameNumber(typed).value, std::stoi(shown)) << typed;
  }
}

constexpr Vec2 kPortrait{640, 960};
constexpr Vec2 kLandscape{960, 640};

MenuLayout LayOut(Vec2 size, const char* model, const BuildSwitches& switches,
                  bool uses_openfeint = false) {
  return {Screen(size), switches, PlatformFlags({.model = model}), uses_openfeint};
}

// A button at the edge sits 64 in from it, so 576 and 896 are the far places on screens 640 and
// 960 wide.
TEST(MenuLayoutTest, TheTopEdgeMakesRoomForTheButtonsThatTheDeviceHas) {
  EXPECT_EQ(LayOut(kLandscape, "iPad", {}).statistics.x, 480 - 128);
  EXPECT_DOUBLE_EQ(LayOut(kPortrait, "iPad", {}).leaderboard.x, 320 + 128 / 1.5);
  EXPECT_EQ(LayOut(kPortrait, "Tablet", {}).statistics.x, 320);
  EXPECT_EQ(LayOut(kPortrait, "Tablet", {}).leaderboard.x, 576);
  EXPECT_EQ(LayOut(kLandscape, "Tablet", {}, true).leaderboard.x, 480 + 128);

  const BuildSwitches unsocial{.SocialSupport = false};
  EXPECT_EQ(LayOut(kPortrait, "Tablet", unsocial).statistics.x, 320);
  EXPECT_EQ(LayOut(kPortrait, "iPad", unsocial).statistics.x, 576);
  EXPECT_EQ(LayOut(kLandscape, "Tablet", unsocial).statistics.x, 896);
}

// Help and music shift in height by a third of 128, while multiplayer and leaderboard stay 64 off
// the edge.
TEST(MenuLayoutTest, TheConsoleMovesFiveButtonsInFromTheEdges) {
  const MenuLayout layout = LayOut(kLandscape, "OUYA Console", {.MultiplayerVersion = true});
  EXPECT_EQ(layout.help, (Vec2{64, 64 + 128 / 3.0}));
  EXPECT_EQ(layout.music, (Vec2{480 - 128, 576 - 128 / 3.0}));
  EXPECT_EQ(layout.multiplayer, (Vec2{480 + 128, 576}));
  EXPECT_EQ(layout.leaderboard, (Vec2{896, 64}));
}

}  // namespace
}  // namespace quillomar
