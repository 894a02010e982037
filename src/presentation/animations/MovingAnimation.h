// Moves an element between two world points, linearly, in a time.
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Node.h"
#include "presentation/animations/ElementAnimation.h"

namespace lf {

class MovingAnimation : public ElementAnimation {
 public:
  Weak<Node> element;  // the own node when none is set
  glm::vec3 startPoint{0.0f};
  glm::vec3 endPoint{0.0f};
  float time = 1.0f;

  void Play(Callback callback) override;
  using ElementAnimation::Play;
  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  float timer_ = 0.0f;
};

}  // namespace lf
