#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/node.h"
#include "platform/loop/random.h"
#include "platform/loop/scope.h"

namespace platform {

// A value drawn evenly from `base` - `spread` to `base` + `spread`.
struct Varied {
  double base = 0;
  double spread = 0;
};

// A value that changes by `in` a second, and from `out_after_ms` on by `out` instead.
struct Envelope {
  Varied start;
  double in = 0;
  double out = 0;
  double out_after_ms = 1e9;
};

// How one kind of particle looks and moves. It dies at the end of its life, or once it has faded
// or shrunk to nothing.
struct ParticleType {
  std::string image;
  double size = 0;
  double life_ms = 0;
  // Content units a second, and the change of that in tens of units a second each second.
  Varied speed;
  double speed_change = 0;
  // The width in degrees of the fan around the emitter's direction, which at rotation 0 is up.
  double direction_spread = 0;
  Envelope alpha{{1}};
  Envelope scale{{1}};
  bool random_rotation = false;
  // Degrees a second.
  double turning = 0;
  // 1 falls like a thrown spark; below 0 it rises.
  double weight = 0;
  // Off the top and bottom edges of the screen.
  bool bounces = false;
  // How far below the picture's centre it is held and turned.
  double vertical_reference = 0;
  Color color;
  // Each component drifts by up to this much a second.
  double color_change = 0;
  Blend blend = Blend::kNormal;
  // If not 0, particles are born on a ring of this radius, facing and heading for its centre.
  double converge_from = 0;
  bool dies_off_screen = true;
};

// Gives birth to particles and draws them. A particle takes the emitter's position, rotation
// and scale at its birth and then goes its own way in the emitter's parent. The emitter's alpha
// fades them all.
class Emitter : public Node {
 public:
  // The particles move for as long as `scope` lasts.
  Emitter(Stage& stage, Scope& scope, uint64_t seed);

  // Starts again whenever an attachment's time has run out.
  bool looping = false;

  // `rate` is in particles a second; a burst shorter than a second spends all of it.
  void Attach(const ParticleType& type, double rate, double duration_ms);
  // The attached type, counted from 0, for changes that new particles will have.
  ParticleType& type(size_t index) { return attachments_[index].type; }

  void Start();
  // Particles already born live on.
  void Stop() { running_ = false; }
  size_t particle_count() const;

  void Draw(DrawList& list, const Placement& placement) const override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 direction;
    double speed;
    double fall_speed = 0;
    double rotation;
    double alpha;
    double scale;
    Color color;
    Color color_change;
    double emitter_scale;
    double age_ms = 0;
  };
  struct Attachment {
    ParticleType type;
    std::shared_ptr<Texture> texture;
    double births_per_ms;
    double duration_ms;
    double births_owed = 0;
    std::vector<Particle> particles;
  };

  void Update();
  Particle Spawn(const ParticleType& type);
  // Returns whether the particle lives on.
  static bool Move(Particle& particle, const ParticleType& type, double ms, const Rect& screen);

  Random random_;
  std::vector<Attachment> attachments_;
  bool running_ = false;
  double elapsed_ms_ = 0;
};

}  // namespace platform
