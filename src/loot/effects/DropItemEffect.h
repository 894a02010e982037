// The glow under an item lying on the ground, in the colour of the item's quality; and the burst of
// a breaking crate or urn, whose pieces fly outward and fall, then the effect goes back to its pool.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Weak.h"
#include "presentation/effects/Effect.h"

namespace lf {

class AudioSource;

class DropItemEffect : public Effect {
 public:
  Weak<AudioSource> audioSource;  // may be empty

  // Plays `audioClip` (the item's sound; "" for none) once on the source, and every mesh under the
  // effect takes the colour (alpha kept from the mesh).
  void Init(const std::string& audioClip, const glm::vec4& color);
  void Configure(const ComponentConfig& config) override;
  const glm::vec4& color() const { return color_; }

 private:
  glm::vec4 color_{1.0f};
};

class BreakableItemEffect : public AutoRemoveEffect {
 public:
  Weak<AudioSource> audioSource;  // the breaking sound, played each time the effect is shown; may be empty
  float speed = 3.0f;       // outward speed of the pieces
  float lift = 3.0f;        // upward speed of the pieces
  float gravity = 9.8f;
  float groundHeight = 0.0f;  // local height at which a piece stops

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
  void Update(float deltaTime) override;

 private:
  struct Piece {
    Node* node;
    glm::vec3 start;
    glm::vec3 velocity;
  };
  std::vector<Piece> pieces_;
};

}  // namespace lf
