/*
 * Holds the captions and works out which one is on show, when it gives way to the next and where
 * on the screen its arrows point. Captions count from 1 while the array counts from 0, so the
 * lookups subtract 1. The order of the messages matters: kPageCaptions divides them among the
 * pages by number, so adding or moving one means checking the ranges too.
 */
#include "screens/help/help_messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <variant>

namespace quillomar {
namespace {

// The pages are pictures of a screen of this size.
constexpr Vec2 kPicturedScreen{640, 960};

// Positions on the help screen itself, by its content size: any other, 768 x 1024, 640 x 1136.
struct ScreenPositions {
  std::array<Vec2, 3> portrait;
  std::array<Vec2, 3> landscape;
};

struct HelpMessage {
  std::string_view text;
  // A single point is one of the pictured screen, and follows the page wherever that lies.
  std::variant<Vec2, ScreenPositions> target;
};

// The points must be looked at again whenever scripts/help-pictures makes different pictures.
constexpr std::array<HelpMessage, 38> HelpMessages{{
    {"WELCOME TO||QUILLOMAR HELP", Vec2{320, 480}},
    // The main menu.
    {"START||GAME", ScreenPositions{{{{543, 835}, {604, 878}, {530, 940}}},
                                    {{{650, 620}, {680, 670}, {750, 610}}}}},
    {"MUSIC||ON OR OFF", ScreenPositions{{{{332, 834}, {402, 878}, {336, 940}}},
                                         {{{490, 600}, {520, 670}, {580, 610}}}}},
    {"SOUND||ON OR OFF", ScreenPositions{{{{125, 837}, {192, 878}, {120, 940}}},
                                         {{{320, 600}, {360, 670}, {420, 610}}}}},
    {"CREDITS|AND|HELP",
     ScreenPositions{{{{120, 129}, {180, 162}, {112, 218}}}, {{{320, 50}, {350, 100}, {410, 44}}}}},
    {"RECORDS|AND|STATISTICS", Vec2{320, 64}},
    {"ONLINE|LEADERBOARDS", Vec2{576, 64}},
    {"THE GAME NUMBER|PICKS THE LETTERS|TAP IT TO TYPE ONE", Vec2{320, 240}},

    // A word that can be accepted.
    {"TAP FALLING LETTERS|TO SPELL A WORD", Vec2{210, 122}},
    {"YELLOW: KEEP GOING|GREEN: IT IS A WORD", Vec2{320, 869}},
    {"TAP THE TICK|FOR POINTS AND TIME", Vec2{576, 896}},
    {"THE CROSS TAKES|A LETTER BACK", Vec2{64, 896}},

    // One that cannot.
    {"RED: NO WORD|BEGINS LIKE THIS", Vec2{320, 869}},
    {"AFTER TWO BAD ONES|LETTERS EXPLODE", Vec2{482, 640}},

    // The numbers and the special objects.
    {"YOUR SCORE", Vec2{30, 94}},
    {"POINTS STILL NEEDED|TO PASS THE LEVEL", Vec2{30, 184}},
    {"SECONDS LEFT", Vec2{452, 94}},
    {"A CLOCK GIVES YOU|6 MORE SECONDS", Vec2{344, 793}},
    {"A BOMB COSTS 5|POINTS AND THE WORD", Vec2{419, 271}},
    {"A NET HOLDS LETTERS|FOR 7 SECONDS", Vec2{226, 234}},
    {"PAUSE|AND SETTINGS", Vec2{576, 107}},

    // The level summary.
    {"HOW THE LEVEL WENT|DRAG FOR ITS WORDS", Vec2{174, 204}},
    {"LONG WORDS AND PACE|RAISE YOUR RATING", Vec2{560, 330}},
    {"ON TO THE NEXT|AND FASTER LEVEL", Vec2{594, 914}},

    // The pause overlay.
    {"PREVIOUS SONG", Vec2{80, 127}},
    {"PAUSE THE SONG", Vec2{320, 127}},
    {"NEXT SONG", Vec2{560, 127}},
    {"REPEAT THE SONG", Vec2{80, 319}},
    {"MUSIC VOLUME", Vec2{448, 319}},
    {"SHUFFLE THE SONGS", Vec2{80, 511}},
    {"SOUND VOLUME", Vec2{448, 511}},
    {"QUIT THE GAME", Vec2{80, 703}},
    {"SHOW THE LETTERS|THAT COME NEXT", Vec2{235, 703}},
    {"TURN THE BACKGROUND", Vec2{405, 703}},
    {"SUGGEST WORDS", Vec2{560, 703}},
    {"LOOK UP EACH WORD|ON THE WEB", Vec2{64, 896}},
    {"E-MAIL A PICTURE", Vec2{229, 896}},
    {"BACK TO THE GAME", Vec2{576, 896}},
}};

struct CaptionRange {
  int first;
  int last;
};

// Both ends are included, and the ranges follow each other without a gap from 2 to 38. Caption 1,
// the welcome, belongs to no page.
constexpr std::array<CaptionRange, kHelpPages> kPageCaptions{
    {{2, 8}, {9, 12}, {13, 14}, {15, 21}, {22, 24}, {25, 38}}};

// Turns a point of the pictured screen into the same fraction of the page as it is laid out. With
// a btnSize of 160 on a portrait screen centred at {320, 480}, the page is 480 x 800 from {80,
// 80}, so {320, 240} comes to {320, 280}.
Vec2 Locate(Vec2 pictured, const Screen& screen) {
  const Rect page = Rect::Around(screen.centre(), HelpPageSize(screen) * HelpPageScale(screen));
  return page.origin() +
         page.size() * Vec2{pictured.x / kPicturedScreen.x, pictured.y / kPicturedScreen.y};
}

// The sides are compared exactly, and 1024 is tried first. A landscape screen of 1024 x 768 takes
// the second landscape point, one of 1136 x 640 the third, and other sizes the first.
Vec2 Locate(const ScreenPositions& positions, const Screen& screen) {
  const auto& by_size = screen.portrait() ? positions.portrait : positions.landscape;
  const auto has_side = [&](double side) {
    return screen.screenW == side || screen.screenH == side;
  };
  if (has_side(1024)) return by_size[1];
  return has_side(1136) ? by_size[2] : by_size[0];
}

}  // namespace

void HelpPosition::NextCaption() {
  const auto [first, last] = kPageCaptions[page_ - 1];
  ++caption_;
  // The lower check matters after a page turn: from caption 4 on page 1, turning to page 2 gives
  // 5, which is below 9 and so becomes 9. Turning back from 9 gives 10, above 8, and so 2.
  if (caption_ < first || caption_ > last) caption_ = first;
}

void HelpPosition::TurnPages(int pages) {
  page_ = std::clamp(page_ + pages, 1, kHelpPages);
  NextCaption();
}

// Scales from about 1.095 to 1.105 round to 110 and count as the peak. For 1.08, 1.10 and 1.09 in
// successive frames the answers are false, false and true. The exchange must stay first in the
// condition, so that the flag is stored on each call.
bool CaptionBeat::Strikes(double pulse_scale) {
  const bool at_peak = std::lround(pulse_scale * 100) == 110;
  return std::exchange(peak_seen_, at_peak) && !at_peak;
}

Vec2 HelpPageSize(const Screen& screen) {
  return kPicturedScreen - Vec2{screen.btnSize, screen.btnSize};
}

double HelpPageScale(const Screen& screen) { return screen.portrait() ? 1 : 0.8; }

// A number outside 1 to 38 makes at() throw std::out_of_range.
std::string_view CaptionText(int caption) { return HelpMessages.at(caption - 1).text; }

Vec2 PointerPosition(int caption, const Screen& screen) {
  return std::visit([&](const auto& target) { return Locate(target, screen); },
                    HelpMessages.at(caption - 1).target);
}

}  // namespace quillomar
