/*
 * Shows pages drawn by a helper process in a panel over the scene, and sends the player's touches
 * back to it. Show() resets everything through Close(), builds the panel and calls Load(), which
 * starts or reuses the helper. From then on Update() polls it each frame, swaps in new pictures
 * and passes news of requests to the listener. Frame callbacks and input listeners belong to
 * scope_, which Close() clears, while process_ is kept for the next page.
 */
#include "platform/native/web_pop_up.h"

#include <algorithm>
#include <utility>

#include "platform/display/shapes.h"
#include "platform/display/stage.h"
#include "platform/native/look.h"
#include "platform/text/system_text.h"

namespace platform {
namespace {

constexpr double kSmallestReadableSide = 64;
// Makes a portrait page as wide as a phone's, so that sites choose their narrow layout.
constexpr double kUnitsPerCssPixel = 1.4;
constexpr double kClickSlop = 12;
constexpr double kWheelStep = 100;
constexpr double kNoticeSize = 26;
constexpr double kNoticeMargin = 30;

constexpr char kLoading[] = "Loading…";
constexpr char kMissing[] = "Pages cannot be shown: the web view is not installed.";
constexpr char kStopped[] = "The page cannot be shown: the web view has stopped.";

}  // namespace

WebPopUp::WebPopUp(Stage& stage, Path helper, std::function<double()> pixels_per_unit)
    : stage_(stage),
      helper_(std::move(helper)),
      pixels_per_unit_(std::move(pixels_per_unit)),
      scope_(stage.loop()) {}

void WebPopUp::Show(const Scope& scope, std::string address, const Rect& frame, Listener listener) {
  Close();
  address_ = std::move(address);
  frame_ = frame;
  owner_ = scope.lifetime();
  listener_ = std::move(listener);
  // Set up even for a pop-up too small to show, whose address_ would otherwise outlast its owner.
  scope_.EachFrame(
      [this] {
        if (owner_.expired()) Close();
      },
      Phase::kEnd);
  if (std::min(frame.width, frame.height) < kSmallestReadableSide) return;

  view_ = stage_.native_layer().Add<Group>();
  const auto panel = view_->Add<Rectangle>();
  panel->Place(frame);
  panel->blocks_input = true;
  if (helper_.empty()) return;
  scope_.Listen(panel->touched, [this](const Touch& touch) { OnTouch(touch); });
  scope_.Listen(panel->wheeled, [this](const Wheel& wheel) {
    Scroll(wheel.position, {0, wheel.notches * kWheelStep});
  });
  Load();
}

void WebPopUp::Close() {
  if (process_ && view_) process_->Close();
  scope_.Clear();
  view_.Remove();
  address_.reset();
  drag_.reset();
}

void WebPopUp::Load() {
  if (process_) process_->Poll();  // It may have ended since the last page.
  if (!process_ || !process_->running()) process_.emplace(helper_);
  if (!process_->running()) {
    ShowNotice(kMissing);
    return;
  }
  // Pixels per scene unit, held down so that the longer side stays within kMaxWebPagePixels. A
  // frame of 1000 by 2000 at 3 pixels a unit gets 4096 / 2000 = 2.048, and so a page of 2048 by
  // 4096.
  density_ =
      std::min(pixels_per_unit_(), kMaxWebPagePixels / std::max(frame_.width, frame_.height));
  const Vec2 pixels = frame_.size() * density_;
  process_->Open(address_.value_or(""), std::max(1L, std::lround(pixels.x)),
                 std::max(1L, std::lround(pixels.y)), density_ * kUnitsPerCssPixel);
  ShowNotice(kLoading);
  scope_.EachFrame([this] { Update(); }, Phase::kCompletions);
}

void WebPopUp::Update() {
  if (!process_) return;
  WebProcess::News news = process_->Poll();
  if (news.picture) ShowPicture(std::move(*news.picture));
  if (news.crashed || !process_->running()) {
    ShowNotice(kStopped);
    // The next Load() then starts a new process, and further updates of this page return at once.
    process_.reset();
  }
  // The listener may close this pop-up or open another, and then hears no more of this one.
  const Lifetime opening = scope_.lifetime();
  for (const bool is_error : news.requests) {
    // Calls a copy, because a listener that calls Show() replaces listener_ while it is still
    // running.
    if (listener_ && !opening.expired() && !owner_.expired()) Listener{listener_}(is_error);
  }
}

void WebPopUp::ShowPicture(Bitmap picture) {
  content_.Remove();
  content_ = view_->Add<Image>(std::move(picture), frame_.size());
  content_->position = frame_.centre();
}

void WebPopUp::ShowNotice(const std::string& text) {
  const auto notice =
      view_->Add<SystemText>(text, kNoticeSize, Weight::kRegular, frame_.width - 2 * kNoticeMargin);
  notice->fill = {look::kOtherButton.second};
  notice->position = frame_.centre();
  std::exchange(content_, notice).Remove();
}

void WebPopUp::OnTouch(const Touch& touch) {
  // A second finger takes the drag over, and further moves of the first are ignored.
  if (touch.phase == TouchPhase::kBegan) drag_ = Drag{touch.id, touch.position, touch.position};
  if (!drag_ || drag_->finger != touch.id) return;
  if ((touch.position - drag_->start).length() > kClickSlop) drag_->scrolls = true;
  if (drag_->scrolls) {
    // `last` stays at the start until the slop is passed, so the first scroll catches up: a finger
    // 8 and then 15 units from its start scrolls nothing, then the whole 15.
    Scroll(drag_->start, touch.position - std::exchange(drag_->last, touch.position));
  } else if (touch.phase == TouchPhase::kEnded && process_) {
    const Vec2 at = ToPixels(drag_->start);
    process_->Click(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  if (touch.is_last()) drag_.reset();
}

// `distance` is how far the page itself is to move.
void WebPopUp::Scroll(Vec2 point, Vec2 distance) {
  if (!process_) return;
  const Vec2 at = ToPixels(point);
  // Scrolling runs against the page's own movement: 10 units down at a density of 2 are sent as
  // -20 pixels.
  const Vec2 by = distance * -density_;
  process_->Scroll(static_cast<int>(at.x), static_cast<int>(at.y), by.x, by.y);
}

}  // namespace platform
