/*
 * Builds the layers of a framed screen and lays them out from the present screen size. The
 * constructor picks the colours and listens for turns, but leaves the bars and the panel unplaced
 * until LayOut. LayOut also places the heading and the buttons, sizes the scrolled content and
 * then emits laid_out. Enter sets the heading and starts a timer, whose end marks the frame ready.
 */
#include "ui/screen_frame.h"

#include <algorithm>

#include "ui/device_events.h"
#include "ui/random_colors.h"

namespace quillomar {
namespace {

constexpr platform::FlyIn kHeadingFlyIn{
    .ms = 1000, .character_delay_ms = 40, .from_scale = 4, .from_screen_bottom = true};
constexpr double kHeadingMargin = 10;
constexpr Color kShade{0.02, 0.01, 0.08, 0.72};
// The scrolled content is this many buttons higher than its text, so that its end clears them.
constexpr double kSpacerButtons = 3;

// This is less than half a button, so a button centred here reaches past the screen's edges: a
// btnSize of 140 gives an inset of 50 against a half width of 70.
double CornerInset(const Screen& screen) { return screen.btnSize / 2.8; }

}  // namespace

Vec2 BottomLeft(const Screen& screen) {
  return {CornerInset(screen), screen.screenH - CornerInset(screen)};
}

Vec2 BottomCentre(const Screen& screen) { return {screen.screenW / 2, BottomLeft(screen).y}; }

Vec2 BottomRight(const Screen& screen) {
  return {screen.screenW - CornerInset(screen), BottomLeft(screen).y};
}

// Members are initialised in the order of their declaration, so moving one in the class changes
// what is drawn over what. places_ and auto_scroll_ also need the objects they refer to made
// first.
ScreenFrame::ScreenFrame(platform::Scene& scene, platform::Engine& engine, const Screen& screen,
                         FrameStyle style)
    : scope_(scene.scope()),
      random_(engine.random),
      screen_(screen),
      style_(std::move(style)),
      panel_(scene.view().Add<Rectangle>()),
      shade_(scene.view().Add<Rectangle>(Vec2{}, kShade)),
      scroll_view_(scene.view().Add<platform::ScrollView>(scope_)),
      top_bar_(scene.view().Add<Rectangle>()),
      bottom_bar_(scene.view().Add<Rectangle>()),
      spiral_(AddSpiral(scope_, scene.view(), screen, style_.spiral)),
      under_heading_(scene.view().Add<Group>()),
      heading_(scene.view().Add<BitmapText>(style_.heading_charset)),
      over_heading_(scene.view().Add<Group>()),
      buttons_(scene.view().Add<Group>()),
      heading_picture_(scene.view().Add<Image>("picQuillomarHeading.png",
                                               Vec2{screen.btnSize * 2.48, screen.btnSize / 2.24})),
      places_{{heading_picture_, BottomCentre}},
      pulse_(scope_),
      auto_scroll_(scope_, *scroll_view_, screen) {
  heading_->anchor = {0.5, 0};
  heading_picture_->Hide();
  engine.adverts.MakeWay(scope_);
  DrawNewColors();
  OnTurn(scope_, engine.input, [this] { LayOut(); });
}

Handle<Image> ScreenFrame::AddButton(const std::string& picture, Place place,
                                     std::function<void()> action, Pulse::Motion motion) {
  const auto button = buttons_->Add<Image>(picture, screen_.btnSize);
  button->position = place(screen_);
  // The button already has its position by now, so one added after a layout need not wait for the
  // next. `place` has to be called before this move empties it.
  places_.emplace_back(button, std::move(place));
  pulse_.Add(button, motion);
  scope_.Listen(button->tapped, std::move(action));
  // Keeps the touch from the scroll view behind, where it would stop the auto-scroll.
  scope_.Listen(button->touched, [](const platform::Touch&) {});
  return button;
}

void ScreenFrame::LayOut() {
  PlaceBarsAndPanel();
  PlaceHeading();
  for (const auto& [node, place] : places_) {
    if (node) node->position = place(screen_);
  }
  // The last text height is used again, so a turn resizes the scroll view without help from the
  // scene.
  SetTextHeight(text_height_);
  scroll_view_->SetOffset(start_offset());
  laid_out.Emit();
}

void ScreenFrame::Enter(const std::string& heading) {
  heading_->SetText(heading);
  heading_->StartFlyIn(kHeadingFlyIn);
  PlaceHeading();
  // Another call during the wait starts it afresh, which leaves one ready moment, counted from the
  // last call.
  ready_timer_.Cancel();
  ready_timer_ = scope_.After(kReadyDelayMs, [this] {
    ready_ = true;
    if (scrolls_when_ready) auto_scroll_.Start();
    became_ready.Emit();
  });
}

void ScreenFrame::DrawNewColors() {
  // The panel comes first, because first_color and second_color read its fill.
  panel_->fill = RandomGradient(random_);
  top_bar_->fill = {second_color()};
  bottom_bar_->fill = {first_color()};
  heading_->SetTint(first_color());
}

void ScreenFrame::SetTextHeight(double height) {
  text_height_ = height;
  const double top = screen_.btnSizeSkinny;
  // Only in portrait, and without a tall panel, does a bottom bar take room from the text. With a
  // height of 1000 and a bar of 80 the view then ends at 920, otherwise at 1000.
  const double bottom = screen_.screenH - (screen_.portrait() && !style_.tall_panel ? top : 0);
  scroll_view_->Layout({0, top, screen_.screenW, bottom - top},
                       height + kSpacerButtons * screen_.btnSize, start_offset());
}

void ScreenFrame::ShadeText(double inset) {
  // The bars hide its ends.
  shade_->Place({inset, 0, screen_.screenW - 2 * inset, screen_.screenH});
}

void ScreenFrame::PoseForPicture(bool posing) {
  buttons_->Show(!posing);
  heading_picture_->Show(posing);
}

void ScreenFrame::PlaceBarsAndPanel() {
  const auto [width, height] = screen_.size();
  const double bar = screen_.btnSizeSkinny;
  // In landscape the panel runs to the lower edge, which puts the bottom bar just off the screen.
  const double panel_bottom = screen_.portrait() ? height - bar : height;
  const Rect panel{0, bar, width, panel_bottom - bar};
  if (style_.tall_panel) {
    top_bar_->Place({0, -bar / 4, width, bar});
    bottom_bar_->Place({0, height, width, bar});
    // In landscape the centre lies half a bar low. With a bar of 80 the panel starts at 40, still
    // behind the top bar, which ends at 60.
    panel_->Place(Rect::Around(panel.centre(), screen_.size()));
  } else {
    top_bar_->Place({0, 0, width, bar});
    bottom_bar_->Place({0, panel_bottom, width, bar});
    panel_->Place(panel);
  }
}

void ScreenFrame::PlaceHeading() {
  const double room = screen_.screenW - 2 * kHeadingMargin;
  heading_->position = {screen_.screenW / 2, 0};
  // The floor of 1 avoids a division by zero for an empty heading. With 600 of room, a heading
  // 1200 wide gets 0.5, or heading_scale if that is smaller.
  heading_->SetScale(std::min(style_.heading_scale, room / std::max(1.0, heading_->width())));
}

double ScreenFrame::start_offset() const { return screen_.btnSize / (screen_.portrait() ? 4 : 2); }

}  // namespace quillomar
