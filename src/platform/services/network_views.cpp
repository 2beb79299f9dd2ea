/*
 * Draws a network page as a panel over the stage, and announces achievements with banners that
 * slide in from the top. Open stores the page and Build makes the whole view from it, again after
 * each resize while it is open. What belongs to one view hangs on view_scope_, which Close clears.
 * The key and resize listeners and the banners hang on scope_, so they go on without a view.
 */
#include "platform/services/network_views.h"

#include <algorithm>
#include <utility>

#include "platform/display/scroll_view.h"
#include "platform/display/shapes.h"
#include "platform/display/stage.h"
#include "platform/display/tween.h"
#include "platform/native/look.h"
#include "platform/text/system_text.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

// The panel keeps clear of an advert banner.
constexpr Vec2 kMargin{28, 56};
constexpr double kPadding = 22;
constexpr double kWidestPanel = 720;
constexpr double kEdgeWidth = 2.5;
constexpr double kTitleHeight = 104;
constexpr double kRowHeight = 48;
constexpr double kRowGap = 4;
constexpr double kRowRadius = 10;
constexpr double kRowInset = 16;
constexpr double kScrollBarRoom = 16;
constexpr Vec2 kButtonSize{260, 62};
constexpr size_t kLongestText = 60;

constexpr Vec2 kBannerSize{480, 80};
constexpr double kBannerSlideMs = 250;
constexpr double kBannerStayMs = 2500;

struct TextStyle {
  double size;
  Weight weight;
  Color color;
  double anchor;  // 0 sets the text at the left, 1 at the right.
};
constexpr Color kGold = Color::Bytes(255, 214, 92);
constexpr TextStyle kTitle{32, Weight::kBold, kWhite, 0.5};
constexpr TextStyle kSubtitle{20, Weight::kRegular, look::kQuietText, 0.5};
constexpr TextStyle kHeading{23, Weight::kBold, look::kPanelEdge, 0};
constexpr TextStyle kLabel{23, Weight::kRegular, kWhite, 0};
constexpr TextStyle kValue{23, Weight::kBold, kGold, 1};
constexpr TextStyle kDimmedValue{23, Weight::kRegular, kWhite, 1};
constexpr TextStyle kButton{28, Weight::kBold, kWhite, 0.5};
constexpr TextStyle kBannerTitle{26, Weight::kBold, kGold, 0.5};
constexpr double kDimmedAlpha = 0.55;

Rect Narrowed(const Rect& rect, double inset) {
  return {rect.left + inset, rect.top, rect.width - 2 * inset, rect.height};
}

// Shrinks the text if it is wider than `area`.
Handle<Node> AddText(Group& group, const std::string& text, const TextStyle& style,
                     const Rect& area) {
  const auto label =
      group.Add<SystemText>(std::string(CutUtf8(text, kLongestText)), style.size, style.weight);
  label->fill = {style.color};
  label->anchor.x = style.anchor;
  // The anchor picks both the point in the area and the point of the text that is set on it: with
  // left 100, width 200 and anchor 0.5, the middle of the text is at 200.
  label->position = {area.left + area.width * style.anchor, area.centre().y};
  if (label->width() > area.width) label->SetScale(area.width / label->width());
  return label;
}

void AddPlate(Group& group, const Rect& area) {
  const auto plate = group.Add<Rectangle>(Vec2{}, look::kPanel);
  plate->Place(area);
  plate->corner_radius = look::kCornerRadius;
  plate->outline = look::kPanelEdge;
  plate->outline_width = kEdgeWidth;
}

void AddRow(Group& list, const NetworkPage::Row& row, const Rect& area) {
  // With a group of its own, one alpha dims the strip and both texts together.
  const auto group = list.Add<Group>();
  if (row.dimmed) group->alpha = kDimmedAlpha;
  const auto strip = group->Add<Rectangle>(Vec2{}, kWhite.WithAlpha(0.09));
  strip->Place(area);
  strip->corner_radius = kRowRadius;
  Rect room = Narrowed(area, kRowInset);
  // The value goes first, as its width decides what is left for the label: with 600 of room and a
  // value 100 wide, the label gets 484. It never gets less than 0.
  const auto value = AddText(*group, row.value, row.dimmed ? kDimmedValue : kValue, room);
  room.width = std::max(room.width - value->width() - kRowInset, 0.0);
  AddText(*group, row.label, kLabel, room);
}

}  // namespace

NetworkViews::NetworkViews(Stage& stage, Input& input)
    : stage_(stage), view_scope_(stage.loop()), scope_(stage.loop()) {
  scope_.Listen(input.native_keys, [this](const Key& key) { return OnKey(key); });
  scope_.Listen(stage.resized, [this] {
    if (is_open()) Build();
  });
}

void NetworkViews::Open(NetworkPage page) {
  page_ = std::move(page);
  Build();
}

void NetworkViews::Close() {
  view_scope_.Clear();
  view_.Remove();
}

bool NetworkViews::OnKey(const Key& key) {
  // While a view is open, every key gives true, even one that does nothing here.
  if (!is_open()) return false;
  if (key.IsBackPress() || (key.name == "enter" && key.phase == KeyPhase::kDown)) Close();
  return true;
}

void NetworkViews::Build() {
  // Starts from nothing, also after a resize, so the list is back at its top afterwards. Close
  // leaves page_ alone, which the rebuild needs.
  Close();
  view_ = stage_.native_layer().Add<Group>();
  const auto scrim = view_->Add<Rectangle>(Vec2{}, look::kScrim);
  scrim->Place(stage_.bounds());
  scrim->blocks_input = true;

  const Vec2 screen = stage_.size();
  // On a screen of 1024 by 768 the panel is 720 wide, as the 968 between the margins is over the
  // limit, and 656 high, from 56 to 712.
  const Rect panel = Rect::Around(
      screen / 2, {std::min(screen.x - 2 * kMargin.x, kWidestPanel), screen.y - 2 * kMargin.y});
  AddPlate(*view_, panel);
  const Rect inside = Narrowed(panel, kPadding);
  // Title and subtitle share what the top padding leaves of the title's height: (104 - 22) / 2 =
  // 41 each.
  const double line = (kTitleHeight - kPadding) / 2;
  const double title_top = panel.top + kPadding;
  AddText(*view_, page_.title, kTitle, {inside.left, title_top, inside.width, line});
  AddText(*view_, page_.subtitle, kSubtitle, {inside.left, title_top + line, inside.width, line});

  const Rect button =
      Rect::Around({panel.centre().x, panel.bottom() - kPadding - kButtonSize.y / 2}, kButtonSize);
  const double list_top = panel.top + kTitleHeight;
  // The list gets what lies between the title and the button, less one padding: from 160 to 606 in
  // a panel that runs from 56 to 712.
  AddList({inside.left, list_top, inside.width, button.top - kPadding - list_top});
  AddCloseButton(button);
}

void NetworkViews::AddList(const Rect& area) {
  // The bar runs in the panel's padding, so that the rows stay centred.
  const Rect viewport{area.left, area.top, area.width + kScrollBarRoom, area.height};
  const auto list = view_->Add<ScrollView>(view_scope_);
  list->clip = viewport;
  // Rows are placed in the content's own coordinates, from 0, and place.top ends as the content's
  // height: a heading with two rows takes 48 + 2 * 52 = 152. Layout therefore has to come after
  // the loop.
  Rect place{area.left, 0, area.width, kRowHeight};
  for (const NetworkPage::Section& section : page_.sections) {
    AddText(list->content(), section.heading, kHeading, Narrowed(place, kRowInset));
    place.top += kRowHeight;
    for (const NetworkPage::Row& row : section.rows) {
      AddRow(list->content(), row, place);
      place.top += kRowHeight + kRowGap;
    }
  }
  list->Layout(viewport, place.top, viewport.top);
  list->SetOffset(viewport.top);
}

void NetworkViews::AddCloseButton(const Rect& area) {
  const auto button = view_->Add<Rectangle>(Vec2{}, look::kMainButton);
  button->Place(area);
  button->corner_radius = area.height / 2;
  AddText(*view_, "Close", kButton, area);
  view_scope_.Listen(button->tapped, [this] { Close(); });
}

void NetworkViews::Announce(const std::string& achievement) {
  announcements_.push_back(achievement);
  // The name on show stays at the front until its banner is gone, so a size of 1 means that no
  // banner is up. Otherwise the running one goes on to the next by itself.
  if (announcements_.size() == 1) ShowNextBanner();
}

void NetworkViews::ShowNextBanner() {
  const auto banner = stage_.native_layer().Add<Group>();
  // The plate lies above the group's origin, so at y 0 it is just off the screen. Sliding to 84
  // brings all of it in and leaves a gap of 4 at the top.
  const Rect plate{-kBannerSize.x / 2, -kBannerSize.y, kBannerSize.x, kBannerSize.y};
  AddPlate(*banner, plate);
  const Rect line{plate.left + kPadding, plate.top + 8, plate.width - 2 * kPadding, 30};
  AddText(*banner, "Achievement unlocked", kSubtitle, line);
  AddText(*banner, announcements_.front(), kBannerTitle,
          {line.left, line.bottom(), line.width, line.height});
  banner->position.x = stage_.size().x / 2;

  Animate(scope_, banner,
          {.ms = kBannerSlideMs, .y = kBannerSize.y + kRowGap, .easing = Easing::kOutQuad});
  // Counted from the start of the slide in, so the banner rests for 2250 ms of the 2500.
  scope_.After(kBannerStayMs, [this, banner] {
    Animate(scope_, banner, {.ms = kBannerSlideMs, .y = 0}, [this, banner] {
      banner.Remove();
      announcements_.pop_front();
      if (!announcements_.empty()) ShowNextBanner();
    });
  });
}

}  // namespace platform
