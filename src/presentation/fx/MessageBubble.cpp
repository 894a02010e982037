// The speech bubble's turn.
#include "presentation/fx/MessageBubble.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"

namespace lf {

void MessageBubble::Update(float deltaTime) {
  Node* turned = view.Get() ? view.Get() : &node();
  // Multiplied on the right, so the turn is about the view's own axes: 90 degrees per second over
  // a 0.02 second frame adds 1.8 degrees.
  turned->SetLocalRotation(turned->localRotation() * glm::quat(glm::radians(rotateAnimation * deltaTime)));
}

void MessageBubble::Configure(const ComponentConfig& config) {
  rotateAnimation = config.fields().Vector3("rotateAnimation", rotateAnimation);
  config.NodeReference("view", [this](Node* node) { view = node; });
}

}  // namespace lf
