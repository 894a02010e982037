// CPU particle simulation.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace lf {

namespace {

constexpr float PI = 3.14159265358979323846f;
// With a duration of 0, a cycle in Update would use up no time.
constexpr float MIN_DURATION = 0.01f;
// A long hitch must not spin the emitter through thousands of cycles in one call.
constexpr int MAX_CYCLES_PER_UPDATE = 8;

// Any unit vector perpendicular to axis.
glm::vec3 Perpendicular(const glm::vec3& axis) {
  // Crossing two nearly parallel vectors gives almost zero, which cannot be normalised, so an axis
  // close to x is crossed with y instead.
  const glm::vec3 other = std::abs(axis.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(axis, other));
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSystemConfig config, std::uint64_t seed)
    : config_(std::move(config)), random_(seed) {}

void ParticleSystem::Play() {
  // A second call while playing does not restart the cycle.
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleSystem::Stop(ParticleStop mode) {
  // Unless cleared, living particles stay, and Update goes on moving and ageing them until they
  // expire.
  playing_ = false;
  emitCarry_ = 0.0f;
  if (mode == ParticleStop::Clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // At the limit the rest of the request is dropped, not saved up: with 95 of 100 alive, Emit(10)
  // adds 5.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < config_.maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  const ParticleSystemConfig& c = config_;
  // A direction inside the cone: cos(angle from the axis) uniform in [cos(spread), 1] spreads
  // the directions evenly over that cap of the sphere.
  const glm::vec3 axis = glm::length(c.direction) > 0.0f ? glm::normalize(c.direction) : glm::vec3(0, 1, 0);
  // A spread of 0 gives 1, so each direction is the axis itself; 180 gives -1, the whole sphere.
  const float cosSpread = std::cos(glm::radians(std::clamp(c.spreadAngle, 0.0f, 180.0f)));
  const float cosAngle = random_.Range(cosSpread, 1.0f);
  const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
  const float around = random_.Range(0.0f, 2.0f * PI);
  const glm::vec3 side = Perpendicular(axis);
  const glm::vec3 side2 = glm::cross(axis, side);
  const glm::vec3 localDirection =
      axis * cosAngle + (side * std::cos(around) + side2 * std::sin(around)) * sinAngle;
  const glm::vec3 localOffset = random_.InsideUnitSphere() * c.radius;

  Particle particle;
  particle.velocity = localDirection * random_.Range(c.speed.min, c.speed.max);
  particle.position = localOffset;
  // World-space particles are placed once, at birth, and stay behind when the emitter moves. The
  // others keep emitter coordinates until AppendTo transforms them.
  if (c.worldSpace) {
    glm::mat3 rotation(emitterWorld_);
    for (int i = 0; i < 3; ++i) {
      const float length = glm::length(rotation[i]);
      // Dividing out the scale keeps the configured speed on a scaled emitter. The position below
      // uses the full matrix, so scale does widen the spawn area.
      if (length > 0.0f) rotation[i] /= length;
    }
    particle.velocity = rotation * particle.velocity;
    particle.position = glm::vec3(emitterWorld_ * glm::vec4(localOffset, 1.0f));
  }
  // The lower limit keeps AppendTo from dividing by zero.
  particle.lifetime = std::max(random_.Range(c.lifetime.min, c.lifetime.max), 1e-3f);
  particle.size = random_.Range(c.startSize.min, c.startSize.max);
  particle.rotation = random_.Range(c.startRotation.min, c.startRotation.max);
  particle.color = c.startColor;
  particles_.push_back(particle);
}

void ParticleSystem::EmitDue(float from, float to) {
  for (const ParticleBurst& burst : config_.bursts) {
    // The start is included and the end is not, so a burst on the border between two steps fires
    // once.
    if (burst.time >= from && burst.time < to) Emit(burst.count);
  }
  // The fraction carries over: at 10 per second and steps of 0.25 s, the first 2.5 emits 2, and
  // the next reaches 3.0 and emits 3.
  emitCarry_ += std::max(config_.emissionRate, 0.0f) * (to - from);
  const auto due = static_cast<int>(std::floor(emitCarry_));
  emitCarry_ -= static_cast<float>(due);
  Emit(due);
}

void ParticleSystem::Update(float dt, const glm::mat4& emitterWorld) {
  // EmitOne and AppendTo read this matrix, so Update has to run before them for a moved emitter to
  // count.
  emitterWorld_ = emitterWorld;
  dt = std::max(dt, 0.0f);

  // Age and move the particles that were already alive, then emit: new ones start at age 0.
  const float keep = std::max(0.0f, 1.0f - config_.drag * dt);
  for (Particle& particle : particles_) {
    particle.age += dt;
    particle.velocity += config_.gravity * dt;
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity. The factor stops at 0, so strong drag halts
    // a particle instead of reversing it.
    particle.velocity *= keep;
    particle.position += particle.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  if (!playing_) return;
  const float duration = std::max(config_.duration, MIN_DURATION);
  float remaining = dt;
  for (int cycle = 0; remaining > 0.0f && cycle < MAX_CYCLES_PER_UPDATE; ++cycle) {
    // Steps end at the cycle's end: with duration 1, time 0.9 and dt 0.3, the first covers 0.9 to
    // 1.0 and the second 0 to 0.2 of the next cycle.
    const float step = std::min(remaining, duration - cycleTime_);
    EmitDue(cycleTime_, cycleTime_ + step);
    cycleTime_ += step;
    remaining -= step;
    if (cycleTime_ >= duration) {
      if (!config_.loop) {
        playing_ = false;
        return;
      }
      cycleTime_ = 0.0f;
    }
  }
}

void ParticleSystem::AppendTo(RenderFrame& frame) const {
  if (particles_.empty()) return;
  ParticleBatch& batch = frame.particles.emplace_back();
  batch.texture = config_.texture;
  batch.blend = config_.blend;
  batch.layer = config_.layer;
  batch.origin = glm::vec3(emitterWorld_[3]);
  batch.particles.reserve(particles_.size());
  for (const Particle& particle : particles_) {
    // Update removes particles that reach their lifetime, so this stays below 1.
    const float life = particle.age / particle.lifetime;
    const glm::vec3 position =
        config_.worldSpace ? particle.position : glm::vec3(emitterWorld_ * glm::vec4(particle.position, 1.0f));
    // Without keys the curves give 1 and white, which leave the starting size and colour
    // unchanged.
    batch.particles.push_back({position, particle.size * config_.sizeOverLife.Evaluate(life, 1.0f),
                               particle.rotation,
                               particle.color * config_.colorOverLife.Evaluate(life, glm::vec4(1.0f))});
  }
}

}  // namespace lf
