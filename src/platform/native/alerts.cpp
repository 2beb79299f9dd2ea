/*
 * Keeps a stack of alerts and draws only its last entry, building the view anew whenever the stack
 * or the window size changes. Enter, the back key and button taps all end in Close, which takes
 * off the last entry, shows the one beneath and only then calls the answer. At the end of each
 * frame, entries whose scope has ended are dropped. TellOpened follows every change to the stack.
 */
#include "platform/native/alerts.h"

#include <algorithm>

#include "platform/display/shapes.h"
#include "platform/display/stage.h"
#include "platform/native/look.h"
#include "platform/text/system_text.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

constexpr double kPanelWidth = 580;
constexpr double kPadding = 22;
constexpr double kButtonHeight = 62;
constexpr double kTitleSize = 26;
constexpr double kMessageSize = 24;
// A message may be a server's whole answer. Only its beginning is drawn.
constexpr size_t kLongestMessage = 400;

// Returns where the next thing can start.
double AddParagraph(Group& panel, const std::string& text, double size, Weight weight,
                    const Color& color, double top) {
  // Empty text takes up no room, not even the gap, so without a title the message starts at the
  // title's place.
  if (text.empty()) return top;
  const auto label = panel.Add<SystemText>(std::string(CutUtf8(text, kLongestMessage)), size,
                                           weight, kPanelWidth - 2 * kPadding);
  label->fill = {color};
  label->anchor.y = 0;
  label->position = {0, top};
  return top + label->height() + kPadding * 0.7;
}

}  // namespace

Alerts::Alerts(Stage& stage, Input& input) : stage_(stage), scope_(stage.loop()) {
  scope_.Listen(input.native_keys, [this](const Key& key) { return OnKey(key); });
  scope_.Listen(stage.resized, [this] { ShowFrontmost(); });
  scope_.EachFrame([this] { DropOrphans(); }, Phase::kEnd);
}

void Alerts::Show(const Scope& scope, Alert alert, Listener answered) {
  // At least one button must exist: AddButtons divides by their number, and Enter answers with
  // index 0.
  if (alert.buttons.empty()) alert.buttons = Alert().buttons;
  entries_.push_back({std::move(alert), std::move(answered), scope.lifetime()});
  ShowFrontmost();
  TellOpened();
}

std::vector<Alert> Alerts::open() const {
  std::vector<Alert> alerts;
  for (const Entry& entry : entries_) {
    if (!entry.owner.expired()) alerts.push_back(entry.alert);
  }
  return alerts;
}

bool Alerts::any_open() const {
  return std::ranges::any_of(entries_, [](const Entry& entry) { return !entry.owner.expired(); });
}

std::optional<Vec2> Alerts::FindButton(const std::string& label) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    // ShowFrontmost fills buttons_ from the last entry, so the indices match. With no entries
    // buttons_ is empty, and back() is not reached.
    if (entries_.back().alert.buttons[i] == label) return buttons_[i]->ScreenBounds().centre();
  }
  return std::nullopt;
}

bool Alerts::OnKey(const Key& key) {
  if (entries_.empty()) return false;
  if (key.IsBackPress()) Close(std::nullopt);
  if (key.name == "enter" && key.phase == KeyPhase::kDown) Close(0);
  // True ends the dispatch, so later listeners hear no key, not even a release, while an entry is
  // there.
  return true;
}

void Alerts::Close(std::optional<size_t> button) {
  // Taken off the stack before the answer is called, because the answer may show another alert and
  // so change entries_.
  const Entry closed = std::move(entries_.back());
  entries_.pop_back();
  ShowFrontmost();
  TellOpened();
  if (button && closed.answered && !closed.owner.expired()) closed.answered(*button);
}

void Alerts::DropOrphans() {
  if (std::erase_if(entries_, [](const Entry& entry) { return entry.owner.expired(); }) > 0) {
    ShowFrontmost();
    TellOpened();
  }
}

void Alerts::TellOpened() {
  // Emits only when the state flips: closing one of two live alerts tells nothing. The flag
  // changes before Emit, so a listener that shows or closes an alert compares against the new
  // state.
  if (any_open() == told_open_) return;
  told_open_ = !told_open_;
  opened.Emit(told_open_);
}

void Alerts::ShowFrontmost() {
  view_.Remove();
  buttons_.clear();
  if (entries_.empty()) return;
  const Alert& alert = entries_.back().alert;

  view_ = stage_.alert_layer().Add<Group>();
  const auto scrim = view_->Add<Rectangle>(Vec2{}, look::kScrim);
  scrim->Place(stage_.bounds());
  scrim->blocks_input = true;

  const auto panel = view_->Add<Group>();
  const auto plate = panel->Add<Rectangle>(Vec2{}, look::kPanel);
  plate->corner_radius = look::kCornerRadius;
  plate->outline = look::kPanelEdge;
  plate->outline_width = 2.5;
  double top = AddParagraph(*panel, alert.title, kTitleSize, Weight::kBold, kWhite, kPadding);
  top = AddParagraph(*panel, alert.message, kMessageSize, Weight::kRegular, look::kQuietText, top);
  AddButtons(*panel, alert, top);
  const double height = top + kButtonHeight + kPadding;
  // The plate is placed last because its height is known only once the text has been laid out.
  plate->Place({-kPanelWidth / 2, 0, kPanelWidth, height});

  // A sheet at the foot of the screen leaves the middle, where things happen, in view.
  const Vec2 screen = stage_.size();
  const double margin = screen.y / 14;
  // Shrinks the sheet to fit but never enlarges it. On a screen 700 high the margin is 50, so a
  // sheet 1200 high is scaled by 600 / 1200 = 0.5, or by less if the width demands it.
  const double fit = std::min({1.0, (screen.y - 2 * margin) / height, screen.x / kPanelWidth});
  panel->SetScale(fit);
  panel->position = {screen.x / 2, screen.y - margin - height * fit};
}

void Alerts::AddButtons(Group& panel, const Alert& alert, double top) {
  // The pitch is a button and the gap after it. Two buttons give (580 - 22) / 2 = 279, so each is
  // 257 wide, starting at -268 and 11, with 22 between them and at both edges.
  const double pitch = (kPanelWidth - kPadding) / alert.buttons.size();
  for (size_t i = 0; i < alert.buttons.size(); ++i) {
    const auto button =
        panel.Add<Rectangle>(Vec2{}, i == 0 ? look::kMainButton : look::kOtherButton);
    button->Place({kPadding - kPanelWidth / 2 + pitch * i, top, pitch - kPadding, kButtonHeight});
    button->corner_radius = kButtonHeight / 2;
    panel.Add<SystemText>(alert.buttons[i], kTitleSize)->position = button->position;
    scope_.Listen(button->tapped, [this, i] { Close(i); });
    buttons_.emplace_back(button);
  }
}

}  // namespace platform
