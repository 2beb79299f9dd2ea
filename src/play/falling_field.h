#pragma once

#include <list>
#include <optional>
#include <string>

#include "core/device_profiles.h"
#include "platform/loop/pausable_group.h"
#include "platform/physics/world.h"
#include "play/dealer.h"
#include "play/net_walls.h"

namespace quillomar {

// A dealt object: it rises along the right edge as a preview, is placed above the screen, and
// falls until it is taken or caught.
struct FallingObject {
  int id;
  ObjectKind kind;
  char letter;
  Handle<Node> node;
  // Only while it falls, which is also when it can be touched.
  std::optional<platform::Body> body;
  Task spin;

  // Upright and unscaled.
  Rect bounds() const { return Rect::Around(node->position, node->size()); }
};

// The physics world and everything in it: the dealt objects, the net's walls, and the platform
// far below the screen that catches what has fallen.
class FallingField {
 public:
  // Nothing is dealt while more than this many are in play.
  static constexpr size_t MaxObjects = 90;

  struct Options {
    std::string letter_charset;
    double gravity;
    // Given to each object as it starts to fall.
    double impulse;
  };

  FallingField(Scope& scope, Group& layer, const Screen& screen, Dealer& dealer, Options options);
  FallingField(const FallingField&) = delete;
  FallingField& operator=(const FallingField&) = delete;

  size_t size() const { return FallingObjects.size(); }
  NetWalls& walls() { return walls_; }

  void DealNextObject(bool preview);
  // The earliest dealt that can be touched there. It stays valid until it is taken or removed.
  FallingObject* ObjectAt(Vec2 point);

  // A letter twirls away before it is removed.
  void TakeLetter(FallingObject& letter);
  void Remove(int id);
  // An unseen disc that for a second shoves aside whatever is near.
  void AddBlast(Vec2 centre);
  void ClearFallingObjects();

  // Holds the world, the rising previews and the spinning specials.
  void SetPaused(bool paused);
  void Layout();

 private:
  FallingObject& Append(ObjectKind kind, char letter, Handle<Node> node);
  Handle<Node> MakeNode(const Deal& deal);
  void SpinSpecialsAndMakeRoom(Node& dealt);
  void DoLetterPlacement(FallingObject& object);
  void OnCatchPlatformHit(const platform::Body& body);
  template <class Predicate>
  void RemoveIf(Predicate predicate);

  Scope& scope_;
  Group& layer_;
  const Screen& screen_;
  Dealer& dealer_;
  Options options_;
  platform::World world_;
  platform::PausableGroup transitions_;
  NetWalls walls_;
  Handle<Rectangle> catchPlatform;
  platform::Body catch_body_;
  // In the order dealt.
  std::list<FallingObject> FallingObjects;
  int ObjectCounter = 0;
};

}  // namespace quillomar
