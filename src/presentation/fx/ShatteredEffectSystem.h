// Shattering props: a small simulation that throws the child pieces of its node outward from the
// blast points and lets them fall to the ground height, spinning as they fly. It lives with its node
// and can emit any number of times: when it is enabled (so a pooled copy shatters again on every
// use), when it starts, on Emit(), and, with loop, again once every piece has landed.
//
// Pieces far from the blast, or heavy (massEffect), get less push; a piece with full mass does not
// fly at all. Random draws come from the system's own generator (seed), never the game's, so an
// effect cannot change a seeded run.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/scene/Weak.h"

namespace lf {

class MeshRenderer;
class Runtime;

class ShatteredEffectSystem : public AObject {
 public:
  struct Range {
    float min = 0.0f;
    float max = 0.0f;
    float random(Random& random) const { return random.Range(min, max); }
  };
  struct MassEffect {
    bool enable = false;
    glm::vec3 bounds{1.0f};             // the size that counts as full mass
    std::vector<Weak<Node>> ignoreElements;  // pieces that never get mass
  };
  struct Particle {
    Weak<Node> location;
    glm::vec3 direction{0.0f};  // push direction and strength
    float rotate = 0.0f;        // spin factor
    float mass = 0.0f;          // 0..1
    bool active = false;

    const glm::vec3& impulse() const { return impulse_; }
    const glm::quat& rotation() const { return rotation_; }
    const glm::vec3& defaultPosition() const { return defaultPosition_; }
    const glm::quat& defaultRotation() const { return defaultRotation_; }

   private:
    friend class ShatteredEffectSystem;
    glm::vec3 impulse_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 defaultPosition_{0.0f};
    glm::quat defaultRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  };

  std::vector<Weak<MeshRenderer>> renderers;  // the pieces' renderers (GetRenderers fills it)
  glm::vec3 gravity{0.0f, -9.8f, 0.0f};
  float explosionRange = 1.0f;
  std::vector<glm::vec3> explosionPoints;  // local; none: the origin
  Range force{0.1f, 2.0f};
  Range rotationForce{5.0f, 10.0f};
  float randomizeDirectionRate = 0.0f;
  MassEffect massEffect;
  bool emitAtStart = true;
  bool loop = false;
  float groundHeight = 0.0f;
  std::uint64_t seed = 0;  // 0: drawn from the node's name and world position at start

  // A copy of the template from the scene's pool at that placement, activated; its system, or
  // nothing (the copy returned to the pool) when the template is missing or has none.
  static ShatteredEffectSystem* Instantiate(Runtime& runtime, std::string_view templateName,
                                            const glm::vec3& position, const glm::quat& rotation);

  // Puts every piece back where it started and throws it again.
  void Emit();
  // Every renderer of the pieces takes the material.
  void SetMaterial(const Material& material);
  // Fills renderers from the children's MeshRenderers (authoring; Start calls it when empty).
  void GetRenderers();

  // The push of a piece at a local position: the sum over the blast points p of the unit vector
  // from p to the piece × clamp01(1 − distance / explosionRange).
  glm::vec3 CalculateImpulseVector(const glm::vec3& localPosition) const;

  const std::vector<Particle>& particles() const { return particles_; }

  // "gravity", "explosionRange", "explosionPoints" [vectors], "force" and "rotationForce"
  // {min, max}, "randomizeDirectionRate", "massEffect" {enable, bounds, ignoreElements [paths]},
  // "emitAtStart", "loop", "groundHeight", "seed".
  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void MakeParticles();
  float MassOf(const Node& piece) const;

  glm::vec3 localGravity_{0.0f};
  std::vector<Particle> particles_;
  bool started_ = false;
  Random random_;
};

}  // namespace lf
