/*
 * Leafs through the pictured pages while a caption and a ring of arrows explain one spot after
 * another. A frame callback waits for the pulse to pass its peak, moves position_ on, then renews
 * the caption and the arrows; the page buttons do the same after putting up a new picture.
 * ShowCaption ends in LayOut, which uses page_, so a page must exist before the first caption is
 * shown.
 */
#include "screens/help/help_book.h"

#include <fmt/core.h>

#include "ui/device_events.h"

namespace quillomar {
namespace {

constexpr Color kCaptionColor = Color::Bytes(0, 250, 50);
constexpr platform::FlyIn kCaptionGrowIn{.ms = 1000, .from_scale = 0.2};
constexpr Color kPlateColor{0.02, 0.01, 0.08, 0.72};
constexpr Vec2 kPlateMargins{36, 12};
constexpr double kPlateRadius = 22;
constexpr double kSeeThrough = 0.25;

constexpr double kArrowsPerSecond = 20;
constexpr double kArrowsMs = 99999;

// A speed of 150 over a life of 2 seconds covers the 300 of converge_from, so an arrow reaches the
// target as it dies. Change these three together.
platform::ParticleType Arrow() {
  return {.image = "bgHelpPointer.png",
          .size = 64,
          .life_ms = 2000,
          .speed = {150},
          .alpha = {.start = {0}, .in = 0.5, .out = -0.75, .out_after_ms = 1000},
          .scale = {.start = {2}, .out = -0.5, .out_after_ms = 1},
          .converge_from = 300,
          .dies_off_screen = false};
}

Vec2 PreviousPlace(const Screen& screen) {
  return screen.portrait() ? BottomCentre(screen) : Vec2{BottomRight(screen).x, screen.centre().y};
}

}  // namespace

// The plate is added before the caption and so lies behind it. MovePointer is not called here, so
// the welcome has no arrows; they start with the first beat or page turn.
HelpBook::HelpBook(platform::Scene& scene, Shared& shared)
    : shared_(shared),
      frame_(scene, shared.engine, shared.screen),
      caption_group_(frame_.over_heading().Add<Group>()),
      plate_(caption_group_->Add<Rectangle>(Vec2{}, kPlateColor)),
      caption_(caption_group_->Add<BitmapText>(CharsetName(Font::kText))),
      EmitterGroup(scene.view().Add<Group>()) {
  Scope& scope = scene.scope();
  plate_->corner_radius = kPlateRadius;
  caption_->SetTint(kCaptionColor);
  caption_->StartFlyIn(kCaptionGrowIn);
  frame_.pulse().Add(plate_, Pulse::Motion::kPulse);
  frame_.pulse().Add(caption_, Pulse::Motion::kPulse);
  ShowPage();
  ShowCaption();
  AddButtons(scope);
  AddPointer(scope);

  scope.Listen(frame_.laid_out, [this] { LayOut(); });
  scope.EachFrame([this] {
    if (!beat_.Strikes(bouncescale(shared_.engine.loop.now()))) return;
    position_.NextCaption();
    ShowCaption();
    MovePointer();
  });
}

// ShowCaption changes the text but not the hidden group, so that stays hidden, whereas ShowPage
// replaces the hidden image with a new one.
void HelpBook::HideCaptionsAndFirstPage() {
  caption_group_->Hide();
  page_->Hide();
}

void HelpBook::Exit() {
  shared_.engine.audio.Play(channel::kScreen, shared_.sounds.Snd_whoosh);
  frame_.heading().StopEffects();
  caption_->StopEffects();
  EmitterGroup.Remove();
}

void HelpBook::AddButtons(Scope& scope) {
  const auto go_home = [this] { shared_.engine.scenes.GoTo("mainmenu", Effect::kZoomOutIn); };
  OnBackKey(scope, shared_.engine.input, go_home);
  frame_.AddButton("btnHome.png", BottomLeft, go_home);
  frame_.AddButton(
      "NextScene.png", BottomRight, [this] { TurnPages(1); }, Pulse::Motion::kPulse);
  frame_.AddButton(
      "PreviousScene.png", PreviousPlace, [this] { TurnPages(-1); }, Pulse::Motion::kPulse);
}

void HelpBook::AddPointer(Scope& scope) {
  emitter_ = EmitterGroup->Add<platform::Emitter>(scope, shared_.engine.random.Next());
  emitter_->rotation = 90;
  emitter_->looping = true;
  emitter_->Attach(Arrow(), kArrowsPerSecond, kArrowsMs);
}

void HelpBook::TurnPages(int pages) {
  position_.TurnPages(pages);
  ShowPage();
  ShowCaption();
  MovePointer();
}

// The new image has no place or scale until LayOut runs; both callers go on to ShowCaption, which
// sees to that.
void HelpBook::ShowPage() {
  page_.Remove();
  page_ = frame_.under_heading().Add<Image>(fmt::format("bgHelp{}.jpg", position_.page()),
                                            HelpPageSize(shared_.screen));
}

void HelpBook::ShowCaption() {
  caption_->SetText(std::string(CaptionText(position_.caption())));
  LayOut();
}

void HelpBook::MovePointer() {
  EmitterGroup->position = PointerPosition(position_.caption(), shared_.screen);
  // The exchange returns the old flag, so the emitter is started on the first call and later calls
  // only move the group.
  if (!std::exchange(pointing_, true)) emitter_->Start();
}

void HelpBook::LayOut() {
  const Screen& screen = shared_.screen;
  frame_.heading().Show(screen.portrait());
  page_->position = screen.centre();
  page_->SetScale(HelpPageScale(screen));

  caption_->SetWrapWidth(screen.screenW);
  // This is the caption's upper edge: 400 on a portrait screen 960 high, 320 on a landscape one
  // 640 high. The group is placed by its centre, hence the half height below.
  const double top = screen.screenH / (screen.portrait() ? 2.4 : 2);
  caption_group_->position = {screen.screenW / 2, top + caption_->height() / 2};
  plate_->set_size(caption_->size() + kPlateMargins);
  // The welcome is left out because no arrows point at its target.
  const bool hides_target =
      position_.caption() > 1 &&
      plate_->ScreenBounds().Contains(PointerPosition(position_.caption(), screen));
  plate_->alpha = hides_target ? kSeeThrough : 1;
}

}  // namespace quillomar
