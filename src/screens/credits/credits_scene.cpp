/*
 * Rolls a thank-you text up the screen between tip buttons, and sends it back near the bottom once
 * it has risen far enough. The frame scrolls and reports its layouts; LayOut here then fits the
 * text to the space, while WrapAround decides when the roll starts over. Both rely on Rise, so a
 * change to that distance also changes how tall the text may be. Entering the scene sets up the
 * store that the tip buttons pay through.
 */
#include "screens/credits/credits_scene.h"

#include <fmt/core.h>

#include <algorithm>

#include "screens/credits/tips.h"
#include "ui/device_events.h"

namespace quillomar {
namespace {

// docs/third-party.md names everyone; there is room here for only some.
constexpr char kThanks[] =
    "THE QUILLOMAR DEVELOPERS|SAY THANK YOU TO||"
    "KEVIN ATKINSON|AND THE LIST MAKERS|FOR SCOWL AND THE WORDS|OF SIX MORE LANGUAGES||"
    "JIM REDFARN|TISTOU BLOMBERG|AND THE OPENMSX AUTHORS|FOR ALL THE SONGS||"
    "BITSTREAM AND KESHIKAN|AND THE DEJAVU TEAM|FOR THE LETTERS|AND THE GLOWING DIGITS||"
    "CARNEGIE MELLON|AND JONATHAN DUDDINGTON|FOR THE VOICES OF|FLITE AND ESPEAK NG||"
    "SAM LANTINGA|AND ERIN CATTO|FOR SDL AND BOX2D|THAT MAKE LETTERS FALL||"
    "RICHARD HIPP|DANIEL STENBERG|AND LEE SALZMAN FOR|SQLITE - CURL - ENET";

constexpr double kSpacerMargin = 10;
// With seven tiers, landscape puts four at the left edge and three at the right; portrait puts
// them all at the left.
constexpr size_t kTipsPerLandscapeColumn = 4;

double TipSize(const Screen& screen) { return screen.btnSize / 1.6; }

// Gives a button's centre. In landscape, with tips of 100 on a screen 1600 wide, tier 5 falls in
// row 1 of the right column, at (1550, 150).
Vec2 TipPlace(size_t tier, const Screen& screen) {
  const double size = TipSize(screen);
  const bool at_right = !screen.portrait() && tier >= kTipsPerLandscapeColumn;
  const size_t row = at_right ? tier - kTipsPerLandscapeColumn : tier;
  return {at_right ? screen.screenW - size / 2 : size / 2, size * (static_cast<double>(row) + 0.5)};
}

// How far the text rises before it comes in again from near the bottom.
double Rise(const Screen& screen) { return (screen.portrait() ? 1.2 : 1.6) * screen.screenH; }

// Offsets turn negative as the text rises. In portrait, with a height of 1000 and buttons of 100,
// -1200 still stands, and anything beyond it becomes 800.
double WrapAround(double offset, const Screen& screen) {
  if (offset >= -Rise(screen)) return offset;
  return screen.screenH - (screen.portrait() ? 2 : 1) * screen.btnSize;
}

}  // namespace

CreditsScene::CreditsScene(Shared& shared)
    : Scene(shared.engine.stage),
      shared_(shared),
      frame_(*this, shared.engine, shared.screen, {.tall_panel = true}),
      spacer_(
          frame_.scroll_view().content().Add<Rectangle>(Vec2{}, platform::kWhite.WithAlpha(0.01))),
      thanks_(frame_.scroll_view().content().Add<BitmapText>(CharsetName(Font::kText), kThanks)) {
  // Anchored at the middle of the top edge, so scaling keeps the text centred and its first line
  // in place.
  thanks_->anchor = {0.5, 0};
  thanks_->SetTint(frame_.second_color());
  frame_.auto_scroll().wrap_around = [&shared](double offset) {
    return WrapAround(offset, shared.screen);
  };

  const auto going_to = [&shared](const char* scene) {
    return [&shared, scene] { shared.engine.scenes.GoTo(scene, Effect::kZoomOutIn); };
  };
  OnBackKey(scope(), shared.engine.input, going_to("mainmenu"));
  frame_.AddButton("btnHome.png", BottomLeft, going_to("mainmenu"));
  frame_.AddButton("btnhelp.png", BottomRight, going_to("helpscreen"));
  AddTipButtons();

  // Connected before the call below, or the first layout would pass without placing the text.
  scope().Listen(frame_.laid_out, [this] { LayOut(); });
  frame_.LayOut();
}

void CreditsScene::Enter() {
  frame_.Enter(fmt::format("QUILLOMAR VER {}", Version));
  ChooseStore(shared_.engine);
}

void CreditsScene::Exit() {
  shared_.engine.audio.Play(channel::kScreen, shared_.sounds.Snd_whoosh);
  frame_.heading().StopEffects();
}

void CreditsScene::AddTipButtons() {
  const double size = TipSize(shared_.screen);
  for (size_t tier = 0; tier < kTipTiers.size(); ++tier) {
    // Binds the tier and leaves the screen open, so the place can be worked out again for a screen
    // that has turned.
    const auto button =
        frame_.AddButton(kTipTiers[tier].picture, std::bind_front(TipPlace, tier),
                         [this, tier] { SendTip(shared_.engine, shared_.services, tier); });
    button->set_size({size, size});
    // One switch shows or hides the whole set of tips.
    button->Show(shared_.switches.ShowInAppPurchase);
  }
}

void CreditsScene::LayOut() {
  const Screen& screen = shared_.screen;
  // Small enough to pass between the tip buttons, and to have been read whole when it wraps around.
  const double room = screen.screenW - 2 * TipSize(screen) - kSpacerMargin;
  // In portrait, with a height of 1000 and buttons of 100, this allows 1200 + 1000 - 200 = 2000.
  // Starting at 100, such a text ends at 2100, and after rising 1200 its last line stands at 900,
  // clear of the bottom edge.
  const double longest = Rise(screen) + screen.screenH - 2 * screen.btnSize;
  // The 1.0 keeps a short text from being enlarged. In portrait, 600 wide with tips of 100, the
  // room is 390, so a text 780 wide is halved.
  thanks_->SetScale(std::min({1.0, room / thanks_->width(), longest / thanks_->height()}));
  thanks_->position = {screen.screenW / 2, screen.btnSize / (screen.portrait() ? 1 : 2)};

  // The text's own height does not include its scale, so the frame is given the product.
  const double height = thanks_->height() * thanks_->scale.y;
  frame_.SetTextHeight(height);
  frame_.ShadeText(screen.portrait() ? 0 : TipSize(screen));
  spacer_->Place(
      {kSpacerMargin, 0, screen.screenW - 2 * kSpacerMargin, frame_.scroll_view().spacer_height()});
}

}  // namespace quillomar
