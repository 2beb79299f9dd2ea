/*
 * Draws one textured quad per image, and replays a recorded draw list for a still of a group.
 * Rectangles are kept as fractions, so resizing an image needs no new lookup of its frame.
 */
#include "platform/display/image.h"

#include "platform/display/stage.h"

namespace platform {
namespace {

Rect Fraction(const Rect& part, Vec2 whole) {
  return {part.left / whole.x, part.top / whole.y, part.width / whole.x, part.height / whole.y};
}

}  // namespace

// The size passed on is a placeholder, since the texture must be fetched before its own size can
// be read.
Image::Image(Stage& stage, const std::string& file) : Image(stage, file, Vec2{}) {
  size_ = texture_->size();
}

Image::Image(Stage& stage, const std::string& file, Vec2 size)
    : Node(stage), file_(file), texture_(stage.textures().Get(file)), size_(size) {}

Image::Image(Stage& stage, const std::string& file, const SpriteFrame& frame)
    : Image(stage, file, frame.spriteSourceSize) {
  source_ = Fraction(frame.textureRect, texture_->size());
  target_ = Fraction(frame.spriteColorRect, size_);
}

Image::Image(Stage& stage, Bitmap bitmap, Vec2 size)
    : Node(stage),
      texture_(std::make_shared<Texture>([bitmap = std::move(bitmap)] { return bitmap; })),
      size_(size) {}

// The target fraction is laid on the box: 0.25 across a box 200 wide that starts at -100 begins at
// -50.
void Image::Draw(DrawList& list, const Placement& placement) const {
  const Vec2 origin = box().origin() + target_.origin() * size_;
  const Vec2 extent = target_.size() * size_;
  list.AddQuad(placement, {origin.x, origin.y, extent.x, extent.y}, {kWhite}, texture_, source_,
               blend);
}

Description Image::Describe() const {
  return file_.empty() ? Description{} : Description{.image = file_};
}

// Recorded in screen coordinates with the group's own alpha; the alpha of its ancestors is not
// included.
Snapshot::Snapshot(Stage& stage, const Group& group) : Node(stage), picture_(stage.bounds()) {
  group.Draw(picture_, {group.ScreenTransform(), group.alpha});
}

// Shifts the recording so that its origin falls on the top left corner of this node's box.
void Snapshot::Draw(DrawList& list, const Placement& placement) const {
  list.Append({placement.transform * Transform::Of(box().origin()), placement.alpha}, picture_);
}

}  // namespace platform
