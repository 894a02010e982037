// The glow under an item lying on the ground, in the colour of the item's quality; and the burst of
// a breaking crate or urn, whose pieces fly outward and fall, then the effect goes back to its pool.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "presentation/effects/Effect.h"

namespace lf {

class DropItemEffect : public Effect {
 public:
  // Every mesh under the effect takes the colour (alpha kept from the mesh).
  void Init(const glm::vec4& color);
  const glm::vec4& color() const { return color_; }

 private:
  glm::vec4 color_{1.0f};
};

class BreakableItemEffect : public AutoRemoveEffect {
 public:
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
