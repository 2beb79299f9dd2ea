/*
 * Runs a Box2D world one step a frame and copies the result to the display nodes. Each b2Body
 * carries the address of its Body, which is how steps and contacts find their way back to our
 * objects. Contacts are only recorded while Box2D is at work, and go out as signals after the
 * step, when the nodes have moved and listeners may change the world.
 */
#include "platform/physics/world.h"

#include <box2d/box2d.h>

namespace platform {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 Plain(Vec2 vector) { return {static_cast<float>(vector.x), static_cast<float>(vector.y)}; }
// For lengths and speeds: 60 units make 2 metres. Forces, impulses and gravity are in SI units
// already and go through Plain.
b2Vec2 ToMetres(Vec2 units) { return Plain(units / World::kUnitsPerMetre); }
Vec2 ToUnits(const b2Vec2& metres) { return Vec2{metres.x, metres.y} * World::kUnitsPerMetre; }

Body* OwnerOf(b2Body* body) {
  return reinterpret_cast<Body*>(body->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

b2BodyType TypeOf(BodyOptions::Type type) {
  if (type == BodyOptions::Type::kStatic) return b2_staticBody;
  return type == BodyOptions::Type::kKinematic ? b2_kinematicBody : b2_dynamicBody;
}

}  // namespace

// Box2D reports contacts in the middle of a step, when nothing may be changed.
class World::ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(std::vector<Contact>& contacts) : contacts_(contacts) {}

  void BeginContact(b2Contact* contact) override { Record(*contact, true); }
  void EndContact(b2Contact* contact) override { Record(*contact, false); }

 private:
  void Record(b2Contact& contact, bool began) {
    contacts_.push_back({OwnerOf(contact.GetFixtureA()->GetBody()),
                         OwnerOf(contact.GetFixtureB()->GetBody()), began});
  }

  // Belongs to the World, and grows outside a step too: destroying a body that touches another
  // ends their contact.
  std::vector<Contact>& contacts_;
};

Body::Body(World& world, Handle<Node> node, const BodyOptions& options)
    : world_(world), node_(node), turns_node_(options.turns_node) {
  b2BodyDef definition;
  definition.type = TypeOf(options.type);
  definition.position = ToMetres(node->position);
  definition.angle = static_cast<float>(Radians(node->rotation));
  definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world.world_->CreateBody(&definition);

  b2CircleShape circle;
  // Both shapes are declared out here because the fixture definition only points to one, which
  // must last until CreateFixture has copied it.
  b2PolygonShape box;
  b2FixtureDef fixture;
  if (options.radius > 0) {
    circle.m_radius = static_cast<float>(options.radius / World::kUnitsPerMetre);
    fixture.shape = &circle;
  } else {
    // Box2D cannot work with a box of no area.
    const b2Vec2 half = b2Max(ToMetres(node->size() / 2), ToMetres({1, 1}));
    // SetAsBox takes half sizes, so a node of no size gets a box of 2 by 2 units.
    box.SetAsBox(half.x, half.y);
    fixture.shape = &box;
  }
  fixture.density = static_cast<float>(options.material.density);
  fixture.friction = static_cast<float>(options.material.friction);
  fixture.restitution = static_cast<float>(options.material.bounce);
  body_->CreateFixture(&fixture);
}

Body::~Body() {
  // Goes first, since it can record the end of contacts that name this body, and the loop must
  // blank those as well. They are blanked and not erased because ReportContacts may be walking the
  // list by index.
  world_.world_->DestroyBody(body_);
  for (World::Contact& contact : world_.contacts_) {
    if (contact.first == this || contact.second == this) contact = {};
  }
}

void Body::MoveTo(Vec2 position) {
  body_->SetTransform(ToMetres(position), body_->GetAngle());
  // SetTransform does not wake a sleeping body, and Step passes sleeping ones over.
  body_->SetAwake(true);
  if (node_) node_->position = position;
}

Vec2 Body::velocity() const { return ToUnits(body_->GetLinearVelocity()); }

void Body::SetVelocity(Vec2 velocity) { body_->SetLinearVelocity(ToMetres(velocity)); }

void Body::ApplyImpulse(Vec2 impulse) { body_->ApplyLinearImpulseToCenter(Plain(impulse), true); }

void Body::ApplyForce(Vec2 force, Vec2 point) {
  body_->ApplyForce(Plain(force), ToMetres(point), true);
}

World::World(Scope& scope, Vec2 gravity)
    : recorder_(std::make_unique<ContactRecorder>(contacts_)),
      world_(std::make_unique<b2World>(Plain(gravity))) {
  world_->SetContactListener(recorder_.get());
  // The length of a step is worked out once, here: at 60 frames a second each step is 1/60 s,
  // however long the frame really took.
  stepping_ = scope.EachFrame([this, seconds = 1.0 / scope.loop().frame_rate()] { Step(seconds); },
                              Phase::kPhysics);
}

// The scope may outlast the world, and would go on calling Step on it.
World::~World() { stepping_.Cancel(); }

void World::Step(double seconds) {
  world_->Step(static_cast<float>(seconds), kVelocityIterations, kPositionIterations);
  for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext()) {
    Node* node = OwnerOf(body)->node_.get();
    // The node may have gone before its body. A sleeping body has not moved, so its node is left
    // alone.
    if (node == nullptr || !body->IsAwake()) continue;
    node->position = ToUnits(body->GetPosition());
    if (OwnerOf(body)->turns_node_) node->rotation = Degrees(body->GetAngle());
  }
  ReportContacts();
}

void World::ReportContacts() {
  // A listener that destroys a body blanks that body's contacts and may append more.
  for (size_t i = 0; i < contacts_.size(); ++i) {
    // Each turn swaps the pair and tells whoever is now first: for A and B, B hears of A, then A
    // of B. The null check is repeated between the two, as the first listener may have destroyed
    // either body.
    for (int side = 0; side < 2 && contacts_[i].first != nullptr; ++side) {
      std::swap(contacts_[i].first, contacts_[i].second);
      // A copy, because a listener can make contacts_ grow and move its elements.
      const auto [self, other, began] = contacts_[i];
      (began ? self->collision_began : self->collision_ended).Emit(*other);
    }
  }
  contacts_.clear();
}

}  // namespace platform
