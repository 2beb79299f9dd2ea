#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/display/node.h"
#include "platform/input/events.h"
#include "platform/loop/scope.h"

namespace platform {

// Queues what the player does and hands it out at the start of the next frame: first to alerts
// and other native views, then to the scene's nodes and the screen-wide listeners.
class Input {
 public:
  explicit Input(Stage& stage);

  void Queue(InputEvent event) { queue_.push_back(std::move(event)); }

  // Every touch that no native view blocks, whether or not a node takes it too.
  Signal<void(const Touch&)> touched;
  Signal<bool(const Key&)> keys;
  // The stage already has its new size. Also sent during a change of scene.
  Signal<void(Orientation)> turned;

  // For native views, which see keys before the scene does.
  Signal<bool(const Key&)> native_keys;
  Signal<void(const std::string&)> typed;

  // While scenes are shut out, they get no touch, tap, wheel or key.
  void ShutOutScenes(bool shut_out);

  Orientation orientation() const { return orientation_; }

 private:
  // What a finger found when it came down.
  struct Contact {
    Handle<Node> toucher;
    Handle<Node> tappable;
    bool reaches_scene;
    Vec2 start;
  };
  struct Hit {
    Handle<Node> node;
    bool blocked = false;
  };
  using Wants = std::function<bool(const Node&)>;

  void Dispatch(const Touch& touch);
  void Dispatch(const Wheel& wheel);
  void Dispatch(const Key& key);
  void Dispatch(const TypedText& text) { typed.Emit(text.text); }
  void Dispatch(Orientation orientation);

  Hit Find(Vec2 point, const Wants& wants) const;
  // Returns whether the search is over.
  static bool Search(const Group& group, Vec2 point, const Wants& wants, Hit& hit);

  Stage& stage_;
  std::vector<InputEvent> queue_;
  std::map<int, Contact> contacts_;
  bool scenes_shut_out_ = false;
  Orientation orientation_;
  Scope scope_;
};

}  // namespace platform
