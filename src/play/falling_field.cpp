/*
 * Runs objects from deal to removal. A dealt node rises without a body, and the end of its rise
 * gives it one, from which point it falls and can be touched. Taking a letter drops the body at
 * once but keeps the record until its twirl ends. Every removal goes through one helper that takes
 * away node and record together. Layout has to run before play, because it puts the catching
 * platform in place.
 */
#include "play/falling_field.h"

#include <algorithm>

#include "core/helpers.h"
#include "platform/display/image.h"
#include "platform/display/tween.h"
#include "platform/text/bitmap_text.h"

namespace quillomar {
namespace {

using platform::BodyOptions;

constexpr double kRiseMs = 4000;
constexpr double kSpinMs = 10000;
constexpr double kTwirlMs = 500;
constexpr double kBlastMs = 1000;
constexpr double kPreviewScale = 0.5;
constexpr double kPreviewAlpha = 0.5;
constexpr platform::Material kObjectMaterial{.density = 1, .friction = 0, .bounce = 0.1};
// Ten times as dense as a dealt object, so a blast pushes them more than they push it.
constexpr platform::Material kBlastMaterial{.density = 10, .friction = 0, .bounce = 0};

const char* PictureOf(ObjectKind kind) {
  if (kind == ObjectKind::kNet) return "net.png";
  return kind == ObjectKind::kBomb ? "bomb.png" : "time.png";
}

bool IsHit(const FallingObject& object, Vec2 point) {
  if (object.kind != ObjectKind::kLetter) {
    return is_in_circle(point, object.node->position, object.node->width() / 2);
  }
  // A letter that has tumbled sticks out of its upright box.
  return is_in_rect(point, object.bounds()) || object.node->Covers(point);
}

}  // namespace

// The class declares the world before the walls, the platform's body and the object list, so it is
// built before them and destroyed after them.
FallingField::FallingField(Scope& scope, Group& layer, const Screen& screen, Dealer& dealer,
                           Options options)
    : scope_(scope),
      layer_(layer),
      screen_(screen),
      dealer_(dealer),
      options_(std::move(options)),
      world_(scope, {0, options_.gravity}),
      walls_(layer, world_, screen),
      catchPlatform(layer.Add<Rectangle>(Vec2{10 * screen.screenW, 20})),
      catch_body_(world_, catchPlatform, {BodyOptions::Type::kStatic}) {
  scope.Listen(catch_body_.collision_began,
               [this](const platform::Body& body) { OnCatchPlatformHit(body); });
}

template <class Predicate>
void FallingField::RemoveIf(Predicate predicate) {
  FallingObjects.remove_if([&](const FallingObject& object) {
    if (!predicate(object)) return false;
    object.node.Remove();
    return true;
  });
}

void FallingField::DealNextObject(bool preview) {
  const Deal deal = dealer_.Next();
  const Handle<Node> node = MakeNode(deal);
  const double lane = screen_.screenW - screen_.btnSize / 4;
  node->position = {lane, screen_.screenH};
  node->SetScale(kPreviewScale);
  node->alpha = preview ? kPreviewAlpha : 0;
  // The dealt node is not in the list yet, so it is not compared with itself. A sideways shift
  // made here is undone gradually, as the rise ends at the lane's own x.
  SpinSpecialsAndMakeRoom(*node);

  // Removing the object removes its node, which ends the rise without placing it.
  FallingObject& object = Append(deal.kind, deal.letter, node);
  transitions_.Add(Animate(scope_, node, {.ms = kRiseMs, .position = Vec2{lane, 0}},
                           [this, &object] { DoLetterPlacement(object); }));
}

FallingObject& FallingField::Append(ObjectKind kind, char letter, Handle<Node> node) {
  return FallingObjects.emplace_back(ObjectCounter++, kind, letter, node);
}

Handle<Node> FallingField::MakeNode(const Deal& deal) {
  if (deal.kind != ObjectKind::kLetter) {
    return layer_.Add<Image>(PictureOf(deal.kind), 1.5 * screen_.btnSize);
  }
  const auto letter = layer_.Add<BitmapText>(options_.letter_charset, std::string(1, deal.letter),
                                             platform::TextStyle{.tight = true});
  letter->SetTint(deal.color);
  return letter;
}

void FallingField::SpinSpecialsAndMakeRoom(Node& dealt) {
  for (FallingObject& object : FallingObjects) {
    if (object.kind != ObjectKind::kLetter) {
      object.spin.Cancel();
      object.spin = Animate(scope_, object.node, {.ms = kSpinMs, .rotation = 720});
      transitions_.Add(object.spin);
    }
    // Only the dealt node's centre is tested. Against an object 60 wide it moves 30, to the left
    // if its centre is within half its own width of the right edge.
    if (is_in_rect(dealt.position, object.bounds())) {
      const bool room_on_the_right = dealt.position.x < screen_.screenW - dealt.width() / 2;
      dealt.position.x += (room_on_the_right ? 0.5 : -0.5) * object.node->width();
      return;
    }
  }
}

void FallingField::DoLetterPlacement(FallingObject& object) {
  Node& node = *object.node;
  const double column = screen_.screenW * dealer_.NextColumn();
  // Kept one width from either side: at 60 wide on a 480 screen, a column at 24 becomes 60 and one
  // at 456 becomes 420. It starts just above the top edge.
  node.position = {std::min(std::max(column, node.width()), screen_.screenW - node.width()),
                   -node.height() / 2};
  node.SetScale(1);
  node.Show();
  node.ToFront();
  BodyOptions body{.material = kObjectMaterial};
  if (object.kind != ObjectKind::kLetter) {
    body.radius = node.width() / 2;
    // The spin animation turns a special, so its body must not.
    body.turns_node = false;
  }
  object.body.emplace(world_, object.node, body).ApplyImpulse({0, options_.impulse});
}

FallingObject* FallingField::ObjectAt(Vec2 point) {
  const auto found = std::ranges::find_if(FallingObjects, [&](const FallingObject& object) {
    return object.body && IsHit(object, point);
  });
  return found != FallingObjects.end() ? &*found : nullptr;
}

void FallingField::TakeLetter(FallingObject& letter) {
  // Without a body it stops falling and cannot be taken twice, though it still counts in size()
  // until the twirl ends.
  letter.body.reset();
  Animate(scope_, letter.node,
          {.ms = kTwirlMs, .rotation = letter.node->rotation + 360, .scale = 0.1, .alpha = 0},
          [this, id = letter.id] { Remove(id); });
}

void FallingField::Remove(int id) {
  RemoveIf([id](const FallingObject& object) { return object.id == id; });
}

void FallingField::AddBlast(Vec2 centre) {
  const double radius = 2 * screen_.btnSize;
  const auto circle = layer_.Add<platform::Circle>(radius);
  circle->position = centre;
  circle->Hide();
  FallingObject& blast = Append(ObjectKind::kBlast, 0, circle);
  blast.body.emplace(world_, circle, BodyOptions{.material = kBlastMaterial, .radius = radius});
  // By id, since the field may be cleared within the second, and an id that is gone removes
  // nothing.
  scope_.After(kBlastMs, [this, id = blast.id] { Remove(id); });
}

void FallingField::ClearFallingObjects() {
  RemoveIf([](const FallingObject&) { return true; });
}

void FallingField::OnCatchPlatformHit(const platform::Body& body) {
  RemoveIf([&](const FallingObject& object) { return object.body && &*object.body == &body; });
}

void FallingField::SetPaused(bool paused) {
  world_.SetPaused(paused);
  transitions_.SetPaused(paused);
}

void FallingField::Layout() {
  // The platform moves first, as the check below reads its position. If the height goes from 800
  // to 480, it rises from 1200 to 720, and a falling object at 900 is removed.
  catch_body_.MoveTo({screen_.screenW / 2, 1.5 * screen_.screenH});
  walls_.Layout();
  // A turn can lift the platform past an object, which would then fall for ever.
  RemoveIf([this](const FallingObject& object) {
    return object.body && object.node->position.y > catchPlatform->position.y;
  });
}

}  // namespace quillomar
