// A CPU particle system: emission by rate and bursts, lifetime, speed, gravity, size and colour
// over life; play, stop and colour. Each frame it adds its particles to a RenderFrame as
// camera-facing squares.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/random/Random.h"
#include "platform/render/LinearCurve.h"
#include "platform/render/Material.h"
#include "platform/render/RenderFrame.h"

namespace lf {

// A uniform draw between min and max, both included.
struct ParticleRange {
  float min = 1.0f;
  float max = 1.0f;
};

struct ParticleBurst {
  float time = 0.0f;  // seconds after the start of each cycle
  int count = 10;
};

struct ParticleSystemConfig {
  float duration = 1.0f;      // one emission cycle, seconds
  bool loop = true;           // false: emission ends after one cycle, live particles finish
  float emissionRate = 10.0f; // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleRange lifetime{1.0f, 1.0f};
  ParticleRange speed{1.0f, 1.0f};
  ParticleRange startSize{0.1f, 0.1f};
  ParticleRange startRotation{0.0f, 0.0f};  // radians
  glm::vec4 startColor{1.0f};
  glm::vec3 gravity{0.0f};    // acceleration in the particles' space, units per second squared
  float drag = 0.0f;          // share of the speed lost per second
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  // emitter space
  float spreadAngle = 180.0f; // degrees from direction: 0 a straight jet, 180 every direction
  float radius = 0.0f;        // particles start inside a ball of this radius
  LinearCurve<float> sizeOverLife;       // multiplies the start size; no keys: 1
  LinearCurve<glm::vec4> colorOverLife;  // multiplies the start colour; no keys: white
  int maxParticles = 500;
  bool worldSpace = true;     // true: particles stay where they were emitted when the emitter moves
  TextureHandle texture;
  BlendMode blend = BlendMode::Additive;
  int layer = 0;
};

enum class ParticleStop {
  StopEmitting,  // live particles finish their lives
  Clear,         // live particles vanish at once
};

class ParticleSystem {
 public:
  struct Particle {
    glm::vec3 position{0.0f};  // world or emitter space (config.worldSpace)
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;
    glm::vec4 color{1.0f};
  };

  // Cosmetic randomness comes from the system's own generator, so particles never change the
  // draws the game's logic makes from its generator.
  explicit ParticleSystem(ParticleSystemConfig config = {}, std::uint64_t seed = 1);

  // Starts a cycle from its beginning; does nothing while already playing.
  void Play();
  void Stop(ParticleStop mode = ParticleStop::StopEmitting);
  // Emits count particles now, playing or not, at the emitter placement of the last Update.
  void Emit(int count);
  // The start colour of particles emitted from now on.
  void SetColor(const glm::vec4& color) { config_.startColor = color; }

  // Advances dt seconds with the emitter at emitterWorld (position and rotation used).
  void Update(float dt, const glm::mat4& emitterWorld);
  // Adds the live particles as one batch (nothing when there are none).
  void AppendTo(RenderFrame& frame) const;

  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  const ParticleSystemConfig& config() const { return config_; }
  ParticleSystemConfig& config() { return config_; }

 private:
  void EmitOne();
  void EmitDue(float from, float to);

  ParticleSystemConfig config_;
  Random random_;
  std::vector<Particle> particles_;
  glm::mat4 emitterWorld_{1.0f};
  bool playing_ = false;
  float cycleTime_ = 0.0f;     // seconds into the current cycle
  float emitCarry_ = 0.0f;     // fraction of a particle owed by the emission rate
};

}  // namespace lf
