#pragma once

#include "platform/display/node.h"
#include "platform/loop/scope.h"

namespace platform {

// One visit to a screen. The constructor builds it, before the change of scene is shown; Enter
// follows when the change is over, Exit when the next begins, and the destructor when that is over.
class Scene {
 public:
  explicit Scene(Stage& stage);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  virtual ~Scene() { view_.Remove(); }

  virtual void Enter() {}
  virtual void Exit() {}

  // Ends right after Exit.
  Scope& scope() { return scope_; }
  Group& view() const { return *view_; }

 private:
  Handle<Group> view_;
  Scope scope_;
};

enum class Effect { kNone, kZoomOutIn, kCrossFade, kSlideRight, kFlip };

}  // namespace platform
