#pragma once

#include "platform/display/node.h"
#include "platform/display/shapes.h"
#include "platform/loop/scope.h"

namespace platform {

// Content that the player drags, flings or wheels up and down, with a scroll bar that shows
// while it is longer than the viewport. `touched` and `wheeled` tell when the player does so.
class ScrollView : public Group {
 public:
  // It takes input and glides for as long as `scope` lasts.
  ScrollView(Stage& stage, Scope& scope);

  Group& content() const { return *content_; }

  // `viewport` is where it takes input and shows its bar; drawing is not clipped to it. The
  // content reaches `spacer_height` below its top, or further if anything in it lies lower. The
  // player cannot pull the content's top below `lowest_offset`, nor its bottom above the
  // viewport's.
  void Layout(const Rect& viewport, double spacer_height, double lowest_offset);
  double spacer_height() const { return spacer_height_; }
  // Of everything in the content, the spacer included, measured anew each time.
  double content_height() const;
  // Fits the bar to content that has changed since the layout.
  void Refit() { SetOffset(offset()); }

  // Where the content's top is. Setting it is not held to the player's limits.
  double offset() const { return content_->position.y; }
  void SetOffset(double offset);

  Vec2 size() const override { return viewport_.size(); }

 private:
  void OnTouch(const Touch& touch);
  void Glide();
  void ScrollBy(double distance);
  double highest_offset() const;

  Handle<Group> content_ = Add<Group>();
  Handle<Rectangle> bar_ = Add<Rectangle>();
  Rect viewport_;
  double spacer_height_ = 0;
  double lowest_offset_ = 0;

  std::optional<int> finger_;
  double finger_y_ = 0;
  double dragged_this_frame_ = 0;
  // Content units a frame.
  double speed_ = 0;
};

}  // namespace platform
