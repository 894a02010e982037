// The shattering simulation.
#include "presentation/fx/ShatteredEffectSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include <glm/geometric.hpp>

#include "core/scenes/SceneResources.h"
#include "platform/log/Log.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

namespace {

// A near-zero vector gives zero instead of a division that would spread NaN into the pieces'
// positions.
glm::vec3 SafeNormalize(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

ShatteredEffectSystem::Range ReadRange(const JsonReader& fields, std::string_view key, ShatteredEffectSystem::Range range) {
  if (!fields.Has(key)) return range;
  const JsonReader reader = fields.Object(key);
  range.min = reader.Float("min", range.min);
  range.max = reader.Float("max", range.max);
  // The error is reported, yet the swap still leaves min <= max for the random draws.
  if (range.max < range.min) {
    fields.FieldError(key, "max is below min");
    std::swap(range.min, range.max);
  }
  return range;
}

// Folds in the float's exact bits. The multiplication between values makes their order count, so
// swapping x and y gives another seed.
std::uint64_t Mix(std::uint64_t hash, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return (hash ^ bits) * 0x100000001b3ULL;
}

}  // namespace

ShatteredEffectSystem* ShatteredEffectSystem::Instantiate(Runtime& runtime, std::string_view templateName,
                                                          const glm::vec3& position, const glm::quat& rotation) {
  Node* node = SceneResources::Pop(runtime, templateName, position, rotation);
  if (!node) return nullptr;
  node->SetActive(true);
  auto* system = node->GetComponent<ShatteredEffectSystem>();
  if (!system) {
    Log::Error("Effect template " + node->name() + " carries no ShatteredEffectSystem");
    node->SetActive(false);
    SceneResources::Push(runtime, *node);
  }
  return system;
}

void ShatteredEffectSystem::OnEnable() {
  // Pieces move in local space, so gravity is turned into it: with the node rolled 90 degrees
  // about z, (0, -9.8, 0) becomes (-9.8, 0, 0). Redone on each enable, since a pooled copy can
  // come back at another rotation.
  localGravity_ = glm::inverse(rotation()) * gravity;
  // Before Start there are no particles to throw; Start does the first Emit itself.
  if (emitAtStart && started_) Emit();
}

void ShatteredEffectSystem::Start() {
  // Seeding must come before MakeParticles, which already draws from random_.
  if (seed == 0) {
    std::uint64_t hash = std::hash<std::string>{}(node().name());
    const glm::vec3 at = position();
    hash = Mix(Mix(Mix(hash, at.x), at.y), at.z);
    random_.Seed(hash);
  } else {
    random_.Seed(seed);
  }
  if (renderers.empty()) GetRenderers();
  MakeParticles();
  started_ = true;
  if (emitAtStart) Emit();
}

void ShatteredEffectSystem::GetRenderers() {
  renderers.clear();
  for (Node* child : node().children()) {
    if (auto* renderer = child->GetComponent<MeshRenderer>()) renderers.push_back(renderer);
  }
}

glm::vec3 ShatteredEffectSystem::CalculateImpulseVector(const glm::vec3& localPosition) const {
  static const std::vector<glm::vec3> ORIGIN{glm::vec3(0.0f)};
  const std::vector<glm::vec3>& points = explosionPoints.empty() ? ORIGIN : explosionPoints;
  glm::vec3 push(0.0f);
  if (explosionRange <= 0.0f) return push;
  for (const glm::vec3& point : points) {
    const float distance = glm::length(localPosition - point);
    // Falls off linearly: at distance 0.5 with range 2 the strength is 0.75, and from 2 on it is
    // 0. A piece exactly on the point gets no push from it, having no direction to go.
    const float strength = std::clamp(1.0f - distance / explosionRange, 0.0f, 1.0f);
    push += SafeNormalize(localPosition - point) * strength;
  }
  return push;
}

float ShatteredEffectSystem::MassOf(const Node& piece) const {
  if (!massEffect.enable) return 0.0f;
  const bool ignored = std::any_of(massEffect.ignoreElements.begin(), massEffect.ignoreElements.end(),
                                   [&piece](const Weak<Node>& n) { return n.Get() == &piece; });
  if (ignored || !piece.GetComponent<MeshRenderer>()) return 0.0f;
  // The pieces are unit primitives: their bounds are the world box around the unit cube.
  const glm::mat4 world = piece.localToWorld();
  glm::vec3 size(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    // Summing absolute entries gives the world box's full edge: a unit cube turned 45 degrees
    // about y measures about 1.41 along x and z.
    for (int column = 0; column < 3; ++column) size[axis] += std::abs(world[column][axis]);
  }
  const float full = glm::length(massEffect.bounds);
  if (full <= 0.0f) return 1.0f;
  // Compares diagonals, so a 0.5 cube against bounds of (1, 1, 1) has mass 0.5.
  return std::clamp(glm::length(size) / full, 0.0f, 1.0f);
}

// Records each child's rest pose, push, spin factor and mass once, before anything moves. Later
// emits reuse them and draw only the force and the spin's sign anew.
void ShatteredEffectSystem::MakeParticles() {
  particles_.clear();
  for (Node* child : node().children()) {
    Particle particle;
    glm::vec3 push = CalculateImpulseVector(child->localPosition());
    if (randomizeDirectionRate > 0.0f) {
      const glm::vec3 bend = SafeNormalize(random_.InsideUnitSphere()) * randomizeDirectionRate;
      // Bends the direction but restores the length, so the randomness never changes a push's
      // strength, and a piece out of range stays without one.
      push = SafeNormalize(SafeNormalize(push) + bend) * glm::length(push);
    }
    particle.location = child;
    particle.direction = push;
    particle.rotate = rotationForce.random(random_);
    particle.mass = MassOf(*child);
    particle.defaultPosition_ = child->localPosition();
    particle.defaultRotation_ = child->localRotation();
    particles_.push_back(particle);
  }
}

void ShatteredEffectSystem::Emit() {
  for (Particle& particle : particles_) {
    Node* piece = particle.location.Get();
    if (!piece) {
      particle.active = false;
      continue;
    }
    piece->SetLocalPosition(particle.defaultPosition_);
    piece->SetLocalRotation(particle.defaultRotation_);
    const float weight = 1.0f - particle.mass;
    // A direction of length 0.75, a force of 2 and a mass of 0.5 give a launch speed of 0.75.
    particle.impulse_ = particle.direction * force.random(random_) * weight;
    const float sign = random_.Value() >= 0.5f ? 1.0f : -1.0f;
    // Euler angles in degrees, applied as one step per frame. Mass counts twice, as impulse_
    // already holds weight: 0.75 along y with rotate 10 and weight 0.5 turns 3.75 degrees about y.
    particle.rotation_ = glm::quat(glm::radians(sign * particle.impulse_ * particle.rotate * weight));
    // A piece of full mass stays where it lies: it neither flies nor falls.
    particle.active = weight > 0.0f;
  }
}

void ShatteredEffectSystem::SetMaterial(const Material& material) {
  // The list is filled by Start or GetRenderers; before that, a call reaches only renderers set by
  // hand.
  for (const Weak<MeshRenderer>& renderer : renderers) {
    if (MeshRenderer* r = renderer.Get()) r->material = material;
  }
}

void ShatteredEffectSystem::Update(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  bool moved = false;
  for (Particle& particle : particles_) {
    if (!particle.active) continue;
    Node* piece = particle.location.Get();
    // Local height, tested before the move: a piece may come to rest slightly below the ground,
    // and one that starts at or below it does not fly at all.
    if (!piece || piece->localPosition().y <= groundHeight) {
      particle.active = false;  // landed: it stays where it lies
      continue;
    }
    // Speed is updated before position, so this frame's gravity already counts in this frame's
    // move.
    particle.impulse_ += localGravity_ * deltaTime;
    piece->SetLocalPosition(piece->localPosition() + particle.impulse_ * deltaTime);
    // Once per frame, whatever the frame's length.
    piece->SetRotation(piece->rotation() * particle.rotation_);
    moved = true;
  }
  // moved stays false once no piece is in flight, and the next throw starts from the rest poses.
  if (!moved && loop) Emit();
}

void ShatteredEffectSystem::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  gravity = fields.Vector3("gravity", gravity);
  explosionRange = fields.Float("explosionRange", explosionRange);
  if (fields.Has("explosionPoints")) {
    explosionPoints.clear();
    fields.Array("explosionPoints", [this](const JsonReader& point, std::size_t) { explosionPoints.push_back(point.AsVector3()); });
  }
  force = ReadRange(fields, "force", force);
  rotationForce = ReadRange(fields, "rotationForce", rotationForce);
  randomizeDirectionRate = fields.Float("randomizeDirectionRate", randomizeDirectionRate);
  if (fields.Has("massEffect")) {
    const JsonReader mass = fields.Object("massEffect");
    massEffect.enable = mass.Bool("enable", massEffect.enable);
    massEffect.bounds = mass.Vector3("bounds", massEffect.bounds);
    // A first pass only counts, so that the second can write by index. A path that isn't found
    // leaves an empty entry, which matches no piece in MassOf.
    const std::size_t count = mass.Array("ignoreElements", [](const JsonReader&, std::size_t) {});
    massEffect.ignoreElements.assign(count, Weak<Node>());
    mass.Array("ignoreElements", [&](const JsonReader& entry, std::size_t index) {
      const std::string path = entry.AsString();
      Node* found = config.node().Find(path);
      if (!found) entry.Error("no node \"" + path + "\" below the system");
      massEffect.ignoreElements[index] = found;
    });
  }
  emitAtStart = fields.Bool("emitAtStart", emitAtStart);
  loop = fields.Bool("loop", loop);
  groundHeight = fields.Float("groundHeight", groundHeight);
  // A missing or negative seed becomes 0, which makes Start derive one from the name and position.
  seed = static_cast<std::uint64_t>(std::max(0, fields.Int("seed", 0)));
}

}  // namespace lf
