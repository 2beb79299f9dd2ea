#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/draw_list.h"
#include "platform/display/geometry.h"
#include "platform/input/events.h"
#include "platform/loop/signal.h"

namespace platform {

class Group;
class Stage;

// Refers to a node without owning it, and knows when the node has been removed.
template <class T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T& node) : node_(&node), lifetime_(node.lifetime()) {}
  template <class Derived>
  Handle(const Handle<Derived>& other)  // NOLINT(google-explicit-constructor): as pointers do.
      : node_(other.get()), lifetime_(node_ != nullptr ? node_->lifetime() : Lifetime()) {}

  T* get() const { return lifetime_.expired() ? nullptr : node_; }
  explicit operator bool() const { return get() != nullptr; }

  // Using a node that is gone is a bug, and stops the program rather than corrupting it.
  T& operator*() const {
    if (lifetime_.expired()) std::abort();
    return *node_;
  }
  T* operator->() const { return &**this; }

  // Removes the node if it is still there.
  void Remove() const {
    if (T* node = get()) node->Remove();
  }

 private:
  T* node_ = nullptr;
  Lifetime lifetime_;
};

// What a node shows, for the test driver. At most one of `image` and `text` is set.
struct Description {
  std::optional<std::string> image;
  std::optional<std::string> text;
  std::string charset;
};

// Something on the stage. Nodes are made by Group::Add and owned by their parent.
class Node {
 public:
  explicit Node(Stage& stage) : stage_(stage) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node() = default;

  // Of the anchor, in the parent's coordinates.
  Vec2 position;
  // The point of the node's box that stands at `position`, in fractions of its size.
  Vec2 anchor{0.5, 0.5};
  Vec2 scale{1, 1};
  double rotation = 0;
  // At 0 the node is neither drawn nor touched.
  double alpha = 1;
  bool visible = true;
  // Keeps touches inside its box from everything behind it, screen-wide listeners included.
  bool blocks_input = false;

  // Each goes to the frontmost shown node that listens for it. A node that took the beginning of
  // a touch receives the rest of it.
  Signal<void()> tapped;
  Signal<void(const Touch&)> touched;
  Signal<void(const Wheel&)> wheeled;

  void SetScale(double factor) { scale = {factor, factor}; }
  void Show(bool shown = true) { alpha = shown ? 1 : 0; }
  void Hide() { alpha = 0; }
  bool shown() const { return visible && alpha > 0 && !removed(); }

  // Before scaling.
  virtual Vec2 size() const { return {}; }
  double width() const { return size().x; }
  double height() const { return size().y; }
  // In the node's own coordinates, whose origin is the anchor.
  Rect box() const;
  // From the node's own coordinates to its parent's, and to the screen's.
  Transform transform() const { return Transform::Of(position, rotation, scale); }
  Transform ScreenTransform() const;
  Rect ScreenBounds() const { return ScreenTransform().Bounds(box()); }
  bool Covers(Vec2 screen_point) const;
  bool ShownOnScreen() const;

  void ToFront();
  void ToBack();
  // Handles go blank at once. The memory goes at the end of the frame, so a node may be removed
  // from inside its own callback.
  virtual void Remove();
  bool removed() const { return alive_ == nullptr; }
  Lifetime lifetime() const { return alive_; }

  Group* parent() const { return parent_; }
  virtual const Group* AsGroup() const { return nullptr; }

  // `placement` is the node's own, with its transform and alpha already applied.
  virtual void Draw(DrawList& list, const Placement& placement) const = 0;
  virtual Description Describe() const { return {}; }

 protected:
  Stage& stage() const { return stage_; }

 private:
  friend class Group;

  Stage& stage_;
  Group* parent_ = nullptr;
  std::shared_ptr<const void> alive_ = std::make_shared<char>();
};

// Holds nodes back to front. It has no size of its own, and its origin is its position.
class Group : public Node {
 public:
  using Node::Node;

  // Nothing outside this rectangle of the group's coordinates is drawn.
  std::optional<Rect> clip;

  // Makes a node in front of the others: view.Add<Image>("play.png", size).
  template <class T, class... Args>
  Handle<T> Add(Args&&... args) {
    auto node = std::make_unique<T>(stage(), std::forward<Args>(args)...);
    const Handle<T> handle(*node);
    node->parent_ = this;
    children_.push_back(std::move(node));
    return handle;
  }

  // Includes the removed nodes that have not been freed yet.
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  void RemoveChildren();
  void Remove() override;

  const Group* AsGroup() const override { return this; }
  void Draw(DrawList& list, const Placement& placement) const override;

  // Frees the nodes removed from this group and the groups below it.
  void Sweep();

 private:
  friend class Node;

  std::vector<std::unique_ptr<Node>> children_;
  bool needs_sweep_ = false;
};

}  // namespace platform
