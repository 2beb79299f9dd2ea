/*
 * Flattens the stage's tree of nodes into one list of shown pictures and texts, placed by the
 * groups around them. DescribeScreen collects the scene layer and then the native layer, so a
 * later entry counts as nearer the front, and the two Find methods search from the end.
 */
#include "drive/screen_dump.h"

#include <algorithm>

namespace quillomar {
namespace {

void Collect(const Group& group, const platform::Placement& outer, std::vector<ShownObject>& out) {
  for (const auto& node : group.children()) {
    // Skips the whole branch, so nothing inside a hidden group is listed.
    if (!node->shown()) continue;
    // Both values build up on the way down: a node of alpha 0.5 in a group of alpha 0.5 is listed
    // with 0.25. The scale below comes from the combined transform too, but size and rotation are
    // the node's own.
    const platform::Placement own{outer.transform * node->transform(), outer.alpha * node->alpha};
    if (const Group* inner = node->AsGroup()) Collect(*inner, own, out);
    platform::Description description = node->Describe();
    if (!description.image && !description.text) continue;
    out.push_back({std::move(description.image), std::move(description.text), description.charset,
                   own.transform(node->box().centre()), node->size(), own.transform.x_axis.length(),
                   node->rotation, own.alpha});
  }
}

template <class Field>
const ShownObject* FindFrontmost(const std::vector<ShownObject>& objects, Field field,
                                 const std::string& value) {
  // An object without the field holds an empty optional, which equals no string, not even an empty
  // one. The pointer returned leads into the list and lasts only as long as that does.
  const auto found = std::ranges::find(objects.rbegin(), objects.rend(), value, field);
  return found != objects.rend() ? &*found : nullptr;
}

}  // namespace

const ShownObject* ScreenDump::FindImage(const std::string& file) const {
  return FindFrontmost(objects, &ShownObject::image, file);
}

const ShownObject* ScreenDump::FindText(const std::string& text) const {
  return FindFrontmost(objects, &ShownObject::text, text);
}

std::vector<std::string> ScreenDump::TextsIn(const std::string& charset) const {
  std::vector<std::string> texts;
  for (const ShownObject& object : objects) {
    if (object.text && object.charset == charset) texts.push_back(*object.text);
  }
  return texts;
}

ScreenDump DescribeScreen(platform::Engine& engine) {
  ScreenDump dump{.scene = engine.scenes.current(),
                  .clock = engine.loop.now(),
                  .size = engine.stage.size(),
                  .alerts = engine.alerts.open(),
                  .web = engine.web.address(),
                  .mail = engine.mail.last_draft()};
  Collect(engine.stage.scene_layer(), {}, dump.objects);
  Collect(engine.stage.native_layer(), {}, dump.objects);
  if (const auto field = engine.keyboard.current_field()) dump.field = field->text();
  return dump;
}

}  // namespace quillomar
