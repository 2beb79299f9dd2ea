#pragma once

#include <memory>
#include <vector>

#include "platform/display/node.h"
#include "platform/loop/scope.h"

class b2Body;
class b2World;

namespace platform {

class World;

struct Material {
  double density = 1;
  double friction = 0.3;
  double bounce = 0.2;
};

struct BodyOptions {
  enum class Type { kStatic, kKinematic, kDynamic };

  Type type = Type::kDynamic;
  Material material;
  // A circle of this radius; if 0, a box of the node's unscaled size.
  double radius = 0;
  // Off for a node that something else spins.
  bool turns_node = true;
};

// Makes a node solid. A body that moves sets its node's position and rotation after every step.
// Lengths are in content units, and speeds in content units a second. Destroying the body takes
// it out of the world, which may be done at any time; the world must outlive it.
class Body {
 public:
  Body(World& world, Handle<Node> node, const BodyOptions& options);
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;
  ~Body();

  // Sent after the step in which the two began, or ceased, to touch.
  Signal<void(Body& other)> collision_began;
  Signal<void(Body& other)> collision_ended;

  void MoveTo(Vec2 position);
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // In newton-seconds, at the centre.
  void ApplyImpulse(Vec2 impulse);
  // In newtons, for the next step.
  void ApplyForce(Vec2 force, Vec2 point);

 private:
  friend class World;

  World& world_;
  Handle<Node> node_;
  bool turns_node_;
  b2Body* body_;
};

// A rigid-body world that takes one step a frame for as long as its scope lasts.
class World {
 public:
  static constexpr double kUnitsPerMetre = 30;

  // Gravity is in metres a second squared.
  World(Scope& scope, Vec2 gravity);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  void SetPaused(bool paused) { stepping_.SetPaused(paused); }

 private:
  friend class Body;
  class ContactRecorder;

  struct Contact {
    Body* first;
    Body* second;
    bool began;
  };

  void Step(double seconds);
  void ReportContacts();

  std::vector<Contact> contacts_;
  std::unique_ptr<ContactRecorder> recorder_;
  std::unique_ptr<b2World> world_;
  Task stepping_;
};

}  // namespace platform
