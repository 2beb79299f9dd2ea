#pragma once

#include "core/device_profiles.h"
#include "core/platform_names.h"
#include "platform/display/image.h"
#include "platform/display/shapes.h"
#include "platform/loop/scope.h"
#include "platform/text/system_text.h"
#include "screens/lobby/court.h"

namespace quillomar {

// Shows a court on every frame: a dark table, two glossy paddles, a coin for the ball, and the
// scores. It starts hidden.
class CourtView {
 public:
  struct Paddle {
    // Receives the finger's x, in court units.
    platform::Signal<void(double x)> dragged;

    // Marks it as the one that this device moves.
    void SetOwn(bool own) const { own_mark->Show(own); }
    void TintLightRed() const;

    Handle<Group> group;
    Handle<Rectangle> face;
    Handle<Node> own_mark;
  };

  CourtView(Scope& scope, Group& parent, const Court& court);
  CourtView(const CourtView&) = delete;
  CourtView& operator=(const CourtView&) = delete;

  BySide<Paddle> paddles;

  void Show(bool shown) const { table_->Show(shown); }
  // Makes the court as large as fits between the bars.
  void LayOut(const Screen& screen) const;

 private:
  void AddMarkings() const;
  Handle<SystemText> AddScore(double y, const Color& color) const;
  void AddPaddle(Scope& scope, Paddle& paddle, const Color& color) const;
  void Update() const;

  const Court& court_;
  Handle<Group> table_;
  BySide<Handle<SystemText>> scores_;
  Handle<Image> ball_;
};

}  // namespace quillomar
