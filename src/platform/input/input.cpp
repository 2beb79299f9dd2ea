/*
 * Holds events until the input phase of a frame, then routes each by its type. Touches and wheel
 * turns search the stage's layers for a node, while keys go to native listeners before the
 * scene's. Each finger's contact keeps what was found when it came down, so later moves go to the
 * same node wherever the finger is.
 */
#include "platform/input/input.h"

#include <utility>

#include "platform/display/stage.h"

namespace platform {
namespace {

// A finger that ends further than this from where it began was dragging, not tapping.
constexpr double kTapSlop = 48;

}  // namespace

Input::Input(Stage& stage)
    : stage_(stage),
      orientation_(stage.landscape() ? Orientation::kLandscapeLeft : Orientation::kPortrait),
      scope_(stage.loop()) {
  scope_.EachFrame(
      [this] {
        // The queue is emptied before the walk, so an event queued by a listener waits for the
        // next frame and does not disturb the iteration.
        for (const InputEvent& event : std::exchange(queue_, {})) {
          std::visit([this](const auto& each) { Dispatch(each); }, event);
        }
      },
      Phase::kInput);
}

void Input::ShutOutScenes(bool shut_out) {
  scenes_shut_out_ = shut_out;
  // Fingers already down on the scene are forgotten, so their later moves and ends reach nothing,
  // even once scenes are let in again.
  if (shut_out)
    std::erase_if(contacts_, [](const auto& each) { return each.second.reaches_scene; });
}

void Input::Dispatch(const Touch& touch) {
  if (touch.phase == TouchPhase::kBegan) {
    // The tap's target is settled now: a button that this very touch brings up does not get it.
    const Hit toucher =
        Find(touch.position, [](const Node& n) { return n.touched.has_listeners(); });
    const Hit tappable =
        Find(touch.position, [](const Node& n) { return n.tapped.has_listeners(); });
    // This predicate wants no node, so the search stops only at one that blocks input.
    const bool blocked = Find(touch.position, [](const Node&) { return false; }).blocked;
    contacts_[touch.id] = {toucher.node, tappable.node, !blocked, touch.position};
  }
  // Listeners may start a change of scene, which drops the contact, so it is looked up each time.
  const auto contact = [&]() -> std::optional<Contact> {
    const auto found = contacts_.find(touch.id);
    return found != contacts_.end() ? std::optional(found->second) : std::nullopt;
  };
  if (const auto now = contact(); now && now->toucher) now->toucher->touched.Emit(touch);
  if (const auto now = contact(); now && now->reaches_scene) touched.Emit(touch);
  if (!touch.is_last()) return;

  const auto last = contact();
  // The contact is erased before the tap is sent, and the copy is used from here on. A cancelled
  // touch never taps; one that ends exactly 48 units from its start still does.
  contacts_.erase(touch.id);
  if (last && touch.phase == TouchPhase::kEnded && last->tappable &&
      last->tappable->ShownOnScreen() && (touch.position - last->start).length() <= kTapSlop) {
    last->tappable->tapped.Emit();
  }
}

void Input::Dispatch(const Wheel& wheel) {
  const Hit hit = Find(wheel.position, [](const Node& n) { return n.wheeled.has_listeners(); });
  if (hit.node) hit.node->wheeled.Emit(wheel);
}

void Input::Dispatch(const Key& key) {
  if (!native_keys.Emit(key) && !scenes_shut_out_) keys.Emit(key);
}

void Input::Dispatch(Orientation orientation) {
  orientation_ = orientation;
  // A device lying flat says nothing about portrait or landscape, so the stage keeps its shape.
  if (!IsFlat(orientation)) stage_.SetLandscape(IsLandscape(orientation));
  turned.Emit(orientation);
}

Input::Hit Input::Find(Vec2 point, const Wants& wants) const {
  Hit hit;
  if (Search(stage_.alert_layer(), point, wants, hit)) return hit;
  if (Search(stage_.native_layer(), point, wants, hit)) return hit;
  // With scenes shut out, a point that no native view claims counts as blocked.
  hit.blocked = scenes_shut_out_;
  if (!hit.blocked) Search(stage_.scene_layer(), point, wants, hit);
  return hit;
}

bool Input::Search(const Group& group, Vec2 point, const Wants& wants, Hit& hit) {
  // Later children are tried first, and a group's contents before the group itself.
  for (size_t i = group.children().size(); i-- > 0;) {
    Node& node = *group.children()[i];
    if (!node.shown()) continue;
    if (const Group* inner = node.AsGroup();
        inner != nullptr && Search(*inner, point, wants, hit)) {
      return true;
    }
    const bool wanted = wants(node);
    // A blocking node that is not wanted also ends the search, without a hit, and so shields
    // whatever lies behind it.
    if ((wanted || node.blocks_input) && node.Covers(point)) {
      if (wanted) hit.node = Handle(node);
      hit.blocked = node.blocks_input;
      return true;
    }
  }
  return false;
}

}  // namespace platform
