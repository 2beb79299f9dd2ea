/*
 * Shows the title, the glow behind the same spot and a logo that leaves upwards. Touches set
 * held_, and Update reads it on each frame to call while_held and to choose between flicker and
 * pulse. ReleaseLogo drives logo_risen_, from which PlaceLogo works out position and alpha, so a
 * new layout in mid-rise keeps the logo's progress.
 */
#include "screens/menu_title.h"

#include <algorithm>
#include <cmath>

#include "core/charsets.h"

namespace quillomar {
namespace {

constexpr platform::TextStyle kPictureStyle{.spacing = -10};
// Of the screen's height.
constexpr double kLogoStart = 0.86;
constexpr double kLogoRestMs = 550;
constexpr double kLogoRiseMs = 5000;

}  // namespace

MenuTitle::MenuTitle(Scope& scope, Group& parent, const Screen& screen, platform::Random& random)
    : scope_(scope),
      screen_(screen),
      random_(random),
      Txt_Heading(parent.Add<BitmapText>(kTitleCharset, "1", kPictureStyle)),
      Txt_BackHeading(parent.Add<BitmapText>(kTitleCharset, "2", kPictureStyle)),
      Txt_Company(parent.Add<BitmapText>(kTitleCharset, "8", kPictureStyle)) {
  for (const Handle<BitmapText>& picture : {Txt_Heading, Txt_BackHeading}) {
    scope.Listen(picture->touched, [this](const platform::Touch& touch) {
      // Only the start of a touch holds the title; any later phase lets go, and while locked
      // nothing takes hold.
      held_ = !locked_ && touch.phase == platform::TouchPhase::kBegan;
    });
  }
  Update();
  scope.EachFrame([this] { Update(); });
}

void MenuTitle::LayOut() {
  // One scale for both pictures keeps them aligned. In portrait, a glow 640 wide on a screen 320
  // wide gives min(0.8, 0.5) = 0.5.
  const double scale =
      std::min(screen_.portrait() ? 0.8 : 1, screen_.screenW / Txt_BackHeading->width());
  for (const Handle<BitmapText>& picture : {Txt_Heading, Txt_BackHeading}) {
    picture->position = screen_.centre();
    picture->SetScale(scale);
  }
  Txt_Company->SetScale(
      std::min(screen_.portrait() ? 0.6 : 0.8, screen_.screenW / Txt_Company->width()));
  PlaceLogo();
}

void MenuTitle::ReleaseLogo() {
  scope_.After(kLogoRestMs, [this] {
    scope_.Transition(kLogoRiseMs, [this](double progress) {
      logo_risen_ = progress;
      PlaceLogo();
      return true;
    });
  });
}

void MenuTitle::Lock() {
  locked_ = true;
  // Needed for a finger already down, which would otherwise keep calling while_held.
  held_ = false;
}

void MenuTitle::Update() {
  if (held_) while_held();
  // The flicker picks 0.01 to 0.98 at random; the pulse swings between 0.31 and 0.79 about every
  // 1.76 seconds.
  Txt_BackHeading->alpha =
      held_ ? 0.01 * random_.Between(1, 98) : 0.55 + 0.24 * std::sin(scope_.loop().now() / 280);
}

void MenuTitle::PlaceLogo() {
  // Halfway up, the logo is at 0.43 of the height with alpha 0.5.
  Txt_Company->position = screen_.size() * Vec2{0.5, kLogoStart * (1 - logo_risen_)};
  Txt_Company->alpha = 1 - logo_risen_;
}

}  // namespace quillomar
