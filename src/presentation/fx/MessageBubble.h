// A speech bubble over a townsperson: a pooled effect whose view turns slowly (a spin or a
// wobble) while it is shown; its owner removes it.
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Weak.h"
#include "presentation/effects/Effect.h"

namespace lf {

class MessageBubble : public Effect {
 public:
  Weak<Node> view;                    // default this node
  glm::vec3 rotateAnimation{0.0f};    // degrees per second about each axis

  // "view" (a node), "rotateAnimation" {x, y, z}.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;
};

}  // namespace lf
