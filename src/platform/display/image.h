#pragma once

#include <memory>
#include <string>

#include "platform/display/bitmap.h"
#include "platform/display/node.h"
#include "platform/display/sprite_sheet.h"

namespace platform {

// A picture from the resources, stretched to a size.
class Image : public Node {
 public:
  // At one content unit to the pixel.
  Image(Stage& stage, const std::string& file);
  Image(Stage& stage, const std::string& file, Vec2 size);
  Image(Stage& stage, const std::string& file, double side) : Image(stage, file, {side, side}) {}
  // One frame of a sprite sheet.
  Image(Stage& stage, const std::string& file, const SpriteFrame& frame);
  // Pixels that come from no file.
  Image(Stage& stage, Bitmap bitmap, Vec2 size);

  Blend blend = Blend::kNormal;

  const std::string& file() const { return file_; }
  Vec2 size() const override { return size_; }
  void set_size(Vec2 size) { size_ = size; }

  void Draw(DrawList& list, const Placement& placement) const override;
  Description Describe() const override;

 private:
  std::string file_;
  std::shared_ptr<Texture> texture_;
  Vec2 size_;
  // Both in fractions: the part of the texture, and the part of the box that it fills.
  Rect source_ = DrawList::kWholeTexture;
  Rect target_ = DrawList::kWholeTexture;
};

// A still picture of a group as it looks now, as large as the screen.
class Snapshot : public Node {
 public:
  Snapshot(Stage& stage, const Group& group);

  Vec2 size() const override { return picture_.clip().size(); }
  void Draw(DrawList& list, const Placement& placement) const override;

 private:
  DrawList picture_;
};

}  // namespace platform
