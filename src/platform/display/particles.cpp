/*
 * Simulates and draws short-lived particles for an emitter. Once a frame, Update moves the living
 * particles, drops the dead and then spawns what each running attachment owes. Particles live in
 * the coordinates of the emitter's parent, so moving the emitter leaves those already born where
 * they are. Draw only reads the state that Update left.
 */
#include "platform/display/particles.h"

#include <algorithm>

#include "platform/display/stage.h"

namespace platform {
namespace {

constexpr double kGravityPerWeight = 500;
constexpr double kSpeedChangeUnit = 10;
constexpr double kBounciness = 0.6;
constexpr double kSmallestStartScale = 0.02;

double Sample(Random& random, const Varied& value) {
  return value.base + random.Real(-value.spread, value.spread);
}

double Slope(const Envelope& envelope, double age_ms) {
  return age_ms > envelope.out_after_ms ? envelope.out : envelope.in;
}

}  // namespace

Emitter::Emitter(Stage& stage, Scope& scope, uint64_t seed) : Node(stage), random_(seed) {
  // The callback holds a handle, not a bare pointer, because the scope may outlast the emitter.
  scope.EachFrame(
      [self = Handle(*this)] {
        if (self) self->Update();
      },
      Phase::kPhysics);
}

// Dividing by the duration, capped at a second, makes a short burst spend the whole rate. A rate
// of 20 over 500 ms gives 0.04 a millisecond, so 20 in all; over 2000 ms it gives 0.02, so 40.
void Emitter::Attach(const ParticleType& type, double rate, double duration_ms) {
  attachments_.push_back({type, stage().textures().Get(type.image),
                          rate / std::min(duration_ms, 1000.0), duration_ms});
}

void Emitter::Start() {
  running_ = true;
  elapsed_ms_ = 0;
  // The first particle comes at once.
  for (Attachment& attachment : attachments_) attachment.births_owed = 1;
}

size_t Emitter::particle_count() const {
  size_t count = 0;
  for (const Attachment& attachment : attachments_) count += attachment.particles.size();
  return count;
}

void Emitter::Update() {
  const double ms = 1000.0 / stage().loop().frame_rate();
  const Transform to_screen = parent()->ScreenTransform();
  if (to_screen.determinant() == 0) return;
  // The screen in the parent's coordinates, as particle positions are. A parent scaled to nothing
  // has no inverse, so such a frame is skipped and time stands still for the emitter.
  const Rect screen = to_screen.Inverse().Bounds(stage().bounds());
  for (Attachment& attachment : attachments_) {
    std::vector<Particle>& particles = attachment.particles;
    for (Particle& particle : particles) {
      // A particle that Move gives up is aged to the end of its life, so the one test below
      // removes both kinds.
      if (!Move(particle, attachment.type, ms, screen)) particle.age_ms = attachment.type.life_ms;
    }
    std::erase_if(particles, [&](const Particle& particle) {
      return particle.age_ms >= attachment.type.life_ms;
    });
    // Comes after the moving, so that particles already born live on when the emitter stops or its
    // time runs out.
    if (!running_ || (!looping && elapsed_ms_ >= attachment.duration_ms)) continue;
    // The fraction left over carries to the next frame. At 0.02 births a millisecond and 20 ms a
    // frame, 0.4 is added each time: after the first birth the debt grows 0.4, 0.8, 1.2, and the
    // next birth leaves 0.2.
    for (; attachment.births_owed >= 1; --attachment.births_owed) {
      particles.push_back(Spawn(attachment.type));
    }
    attachment.births_owed += attachment.births_per_ms * ms;
  }
  elapsed_ms_ += ms;
}

Emitter::Particle Emitter::Spawn(const ParticleType& type) {
  const bool converges = type.converge_from > 0;
  // Heading -90 points up. A direction spread of 60 at rotation 0 gives angles from -120 to -60.
  const double angle = converges ? random_.Real(0, 360)
                                 : Sample(random_, {rotation - 90, type.direction_spread / 2});
  const Varied drift{0, type.color_change};
  // The initialisers run in the order written, and each sample advances random_, so reordering
  // them changes what a seed produces. Stepping back along the heading puts a converging particle
  // on the ring; with a radius of 0 it starts at the emitter. The scale is kept above 0 because
  // Move ends a particle that has none.
  return {
      .position = position - Heading(angle) * type.converge_from,
      .direction = Heading(angle),
      .speed = Sample(random_, type.speed),
      .rotation = type.random_rotation ? random_.Real(0, 360) : angle,
      .alpha = std::max(0.0, Sample(random_, type.alpha.start)),
      .scale = std::max(kSmallestStartScale, std::abs(Sample(random_, type.scale.start))),
      .color = type.color,
      .color_change = {Sample(random_, drift), Sample(random_, drift), Sample(random_, drift)},
      .emitter_scale = scale.x,
  };
}

bool Emitter::Move(Particle& particle, const ParticleType& type, double ms, const Rect& screen) {
  const double seconds = ms / 1000;
  particle.age_ms += ms;
  particle.speed += type.speed_change * kSpeedChangeUnit * seconds;
  particle.fall_speed += type.weight * kGravityPerWeight * seconds;
  const Vec2 velocity = particle.direction * particle.speed + Vec2{0, particle.fall_speed};
  particle.position = particle.position + velocity * (seconds * particle.emitter_scale);
  // Only the edge that the particle is moving towards counts, so one still outside after a bounce
  // is not turned round again.
  const bool hits_edge =
      velocity.y > 0 ? particle.position.y > screen.bottom() : particle.position.y < screen.top;
  // Direction and speed stay as they are, so the whole change goes into the fall speed. A downward
  // velocity of 100 loses 160 and becomes -60, which acts from the next frame.
  if (type.bounces && hits_edge) particle.fall_speed -= velocity.y * (1 + kBounciness);

  particle.rotation += type.turning * seconds;
  particle.alpha = std::min(1.0, particle.alpha + Slope(type.alpha, particle.age_ms) * seconds);
  particle.scale += Slope(type.scale, particle.age_ms) * seconds;
  particle.color.red += particle.color_change.red * seconds;
  particle.color.green += particle.color_change.green * seconds;
  particle.color.blue += particle.color_change.blue * seconds;

  const double side = type.size * particle.scale * particle.emitter_scale;
  const bool on_screen = Rect::Around(particle.position, {side, side}).Overlaps(screen);
  // Alpha and scale are tested after their change, so a particle that starts at alpha 0 and fades
  // in survives its first move.
  return particle.alpha > 0 && particle.scale > 0 &&
         (on_screen || !type.dies_off_screen || (type.bounces && hits_edge));
}

void Emitter::Draw(DrawList& list, const Placement& placement) const {
  // Takes the emitter's own placement out again: particles belong to its parent.
  if (transform().determinant() == 0) return;
  // The placement is the parent's transform times the emitter's own, so multiplying by the inverse
  // on the right leaves the parent's.
  const Transform outer = placement.transform * transform().Inverse();
  for (const Attachment& attachment : attachments_) {
    const ParticleType& type = attachment.type;
    // The quad is raised so that its turning point, the local origin, lies below its centre. Size
    // 20 with a reference of 5 spans -15 to 5 vertically.
    const Rect quad = Rect::Around({0, -type.vertical_reference}, {type.size, type.size});
    for (const Particle& particle : attachment.particles) {
      const double factor = particle.scale * particle.emitter_scale;
      const Placement own{
          outer * Transform::Of(particle.position, particle.rotation, {factor, factor}),
          placement.alpha * particle.alpha};
      list.AddQuad(own, quad, {particle.color}, attachment.texture, DrawList::kWholeTexture,
                   type.blend);
    }
  }
}

}  // namespace platform
