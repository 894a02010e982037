// The following camera's glide, focus and snap.
#include "presentation/camera/FollowingCamera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/scene/ComponentConfig.h"
#include "presentation/camera/SmoothDamp.h"

namespace lf {

// Gives -90 to 90, positive when looking down because forward.y is negated: a forward of (0, -1,
// 1) has a horizontal length of 1, so the result is 45.
float PitchDegrees(const Node& node) {
  const glm::vec3 forward = node.forward();
  const float horizontal = std::hypot(forward.x, forward.z);
  return glm::degrees(std::atan2(-forward.y, horizontal));
}

void FollowingCamera::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  smoothing = f.Float("smoothing", smoothing);
  correctCameraLocation = f.Bool("correctCameraLocation", correctCameraLocation);
  config.NodeReference("gameCamera", [this](Node* node) { gameCamera = node; });
  config.NodeReference("cameraTransform", [this](Node* node) { cameraTransform = node; });
}

Node* FollowingCamera::pivot() const {
  if (Node* configured = cameraTransform.Get()) return configured;
  return &node();
}

void FollowingCamera::Awake() {
  if (correctCameraLocation) CorrectCameraLocation();
}

void FollowingCamera::Init(Node& source) {
  source_ = &source;
  velocity_ = glm::vec3(0.0f);
}

void FollowingCamera::Focus(Node& target) { target_ = &target; }

void FollowingCamera::Release() { target_ = nullptr; }

void FollowingCamera::Reset() {
  // Old speed must go with the old position, or the next LateUpdate would carry the pivot past its
  // new place.
  velocity_ = glm::vec3(0.0f);
  if (const Node* source = source_.Get()) pivot()->SetPosition(source->position());
}

void FollowingCamera::CorrectCameraLocation() {
  Node* camera = gameCamera.Get();
  if (!camera) return;
  const glm::vec3 local = camera->localPosition();
  const float pitch = PitchDegrees(*camera);
  // The factor turns degrees into radians. At height 10 and pitch 45 the camera goes to z = -10;
  // at pitch 90 it sits straight above, and the distance grows without bound as the pitch nears 0.
  const float z = -local.y * std::tan((90.0f - pitch) * 0.017453292f);
  camera->SetLocalPosition({local.x, local.y, z});
}

void FollowingCamera::LateUpdate(float deltaTime) {
  const Node* source = source_.Get();
  if (!source) return;
  const Node* target = target_.Get();
  // Chosen anew each frame, while velocity_ carries over, so a change of goal bends the glide
  // instead of restarting it. Without a source the pivot rests, even with a target set.
  const glm::vec3 goal = target ? target->position() : source->position();
  Node* rig = pivot();
  rig->SetPosition(SmoothDamp(rig->position(), goal, velocity_, smoothing, deltaTime));
}

}  // namespace lf
