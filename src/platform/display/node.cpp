/*
 * Keeps the tree of nodes: placement, stacking order, drawing and removal. Transforms multiply
 * from the parent inwards, and the order of children_ is the drawing order. Removal has two steps:
 * Remove marks a node and its ancestors, and a later Sweep frees what was marked.
 */
#include "platform/display/node.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

auto FindChild(std::vector<std::unique_ptr<Node>>& children, const Node* child) {
  return std::ranges::find(children, child, &std::unique_ptr<Node>::get);
}

}  // namespace

Rect Node::box() const {
  const Vec2 extent = size();
  return {-anchor.x * extent.x, -anchor.y * extent.y, extent.x, extent.y};
}

Transform Node::ScreenTransform() const {
  return parent_ != nullptr ? parent_->ScreenTransform() * transform() : transform();
}

// Tests the point in the node's own coordinates, so a turned box is hit exactly. The determinant
// is checked first because Inverse divides by it.
bool Node::Covers(Vec2 screen_point) const {
  const Transform to_screen = ScreenTransform();
  return width() > 0 && to_screen.determinant() != 0 &&
         box().Contains(to_screen.Inverse()(screen_point));
}

bool Node::ShownOnScreen() const {
  return shown() && (parent_ == nullptr || parent_->ShownOnScreen());
}

// Rotating moves this node to the end and keeps the order of its siblings. The node must have a
// parent.
void Node::ToFront() {
  const auto self = FindChild(parent_->children_, this);
  std::rotate(self, self + 1, parent_->children_.end());
}

void Node::ToBack() {
  const auto self = FindChild(parent_->children_, this);
  std::rotate(parent_->children_.begin(), self, self + 1);
}

void Node::Remove() {
  alive_.reset();
  // Marks the whole chain upwards, because Sweep turns back at a group that is not marked.
  for (Group* group = parent_; group != nullptr; group = group->parent_) group->needs_sweep_ = true;
}

void Group::RemoveChildren() {
  for (const auto& child : children_) child->Remove();
}

void Group::Remove() {
  RemoveChildren();
  Node::Remove();
}

void Group::Draw(DrawList& list, const Placement& placement) const {
  const Rect outer_clip = list.clip();
  if (clip) list.set_clip(outer_clip.Intersection(placement.transform.Bounds(*clip)));
  for (const auto& child : children_) {
    if (!child->shown()) continue;
    child->Draw(list, {placement.transform * child->transform(), placement.alpha * child->alpha});
  }
  list.set_clip(outer_clip);
}

void Group::Sweep() {
  if (!std::exchange(needs_sweep_, false)) return;
  // Erasing first means that only groups which stay are swept below; a removed group takes its
  // children with it.
  std::erase_if(children_, [](const auto& child) { return child->removed(); });
  for (const auto& child : children_) {
    if (child->AsGroup() != nullptr) static_cast<Group&>(*child).Sweep();
  }
}

}  // namespace platform
