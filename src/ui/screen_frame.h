#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/charsets.h"
#include "core/device_profiles.h"
#include "core/platform_names.h"
#include "platform/display/image.h"
#include "platform/display/scroll_view.h"
#include "platform/engine.h"
#include "platform/text/bitmap_text.h"
#include "ui/auto_scroll.h"
#include "ui/pulse.h"
#include "ui/spiral.h"

namespace quillomar {

// How long after entry a framed screen becomes ready.
inline constexpr double kReadyDelayMs = 1500;

// Where a button's centre stands on a screen of the present size.
using Place = std::function<Vec2(const Screen&)>;

Vec2 BottomLeft(const Screen& screen);
Vec2 BottomCentre(const Screen& screen);
Vec2 BottomRight(const Screen& screen);

struct FrameStyle {
  std::string heading_charset = CharsetName(Font::kText);
  // A heading that is still too wide for the screen is drawn smaller yet.
  double heading_scale = 1;
  std::string spiral = kSpiralPicture;
  // Raises the top bar by a quarter, drops the bottom bar, and makes the panel a screen tall.
  bool tall_panel = false;
};

// The look and motion that the result, list, help and credits screens share: two bars and a
// gradient panel in random colours, a scroll view, the spiral, a heading that flies in, and
// pulsing buttons. A scene keeps one as a member, adds its own objects, calls LayOut at the end of
// its constructor, and Enter when it is entered.
class ScreenFrame {
 public:
  ScreenFrame(platform::Scene& scene, platform::Engine& engine, const Screen& screen,
              FrameStyle style = {});
  ScreenFrame(const ScreenFrame&) = delete;
  ScreenFrame& operator=(const ScreenFrame&) = delete;

  // After each layout, for the scene to place its own objects.
  platform::Signal<void()> laid_out;
  platform::Signal<void()> became_ready;
  // Whether the ready moment starts the auto-scroll.
  bool scrolls_when_ready = true;

  // A picture of `btnSize` that every layout puts in its place.
  Handle<Image> AddButton(const std::string& picture, Place place, std::function<void()> action,
                          Pulse::Motion motion = Pulse::Motion::kPulseAndSway);

  // Runs again by itself whenever the device turns. The scrolled content goes back to its start.
  void LayOut();
  // Flies the heading in and starts the wait for the ready moment. It may be called again.
  void Enter(const std::string& heading);
  bool ready() const { return ready_; }

  // The first is that of the heading and the bottom bar, the second that of the top bar.
  const Color& first_color() const { return panel_->fill.first; }
  const Color& second_color() const { return panel_->fill.second; }
  void DrawNewColors();

  // Sizes the spacer for a text of that height. The scroll view reaches to the spacer's end, or
  // further if what it holds reaches further.
  void SetTextHeight(double height);
  // Darkens the panel behind the text, which is in the panel's own colours, up to `inset` from
  // either side.
  void ShadeText(double inset);
  // Swaps the buttons for the game's name, or back.
  void PoseForPicture(bool posing);

  platform::ScrollView& scroll_view() const { return *scroll_view_; }
  AutoScroll& auto_scroll() { return auto_scroll_; }
  BitmapText& heading() const { return *heading_; }
  Pulse& pulse() { return pulse_; }
  // For the scene's own objects: over the spiral, and over the heading. Both lie under the buttons.
  Group& under_heading() const { return *under_heading_; }
  Group& over_heading() const { return *over_heading_; }

 private:
  void PlaceBarsAndPanel();
  void PlaceHeading();
  double start_offset() const;

  Scope& scope_;
  platform::Random& random_;
  const Screen& screen_;
  const FrameStyle style_;

  // Back to front.
  Handle<Rectangle> panel_;
  Handle<Rectangle> shade_;
  Handle<platform::ScrollView> scroll_view_;
  Handle<Rectangle> top_bar_;
  Handle<Rectangle> bottom_bar_;
  Handle<Image> spiral_;
  Handle<Group> under_heading_;
  Handle<BitmapText> heading_;
  Handle<Group> over_heading_;
  Handle<Group> buttons_;
  Handle<Image> heading_picture_;

  std::vector<std::pair<Handle<Node>, Place>> places_;
  Pulse pulse_;
  AutoScroll auto_scroll_;
  double text_height_ = 0;
  Task ready_timer_;
  bool ready_ = false;
};

}  // namespace quillomar
