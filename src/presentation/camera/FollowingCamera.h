// The play camera's rig: a pivot (`cameraTransform`) that glides after the hero every frame, or
// after a temporary focus (someone to talk to, a boss being introduced, a scripted point), with the
// camera (`gameCamera`) fixed inside it at a height and a downward pitch. The pivot's rotation is
// never changed, so the view keeps its angle; placing the hero snaps the pivot onto it (Reset), so
// the camera never glides across a teleport.
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentRegistry;

class FollowingCamera : public Component {
 public:
  Weak<Node> gameCamera;       // the camera, a child of the pivot
  Weak<Node> cameraTransform;  // the pivot that moves; this component's node when not configured
  float smoothing = 0.3f;      // seconds: the smoothing time of the follow
  // Places the camera by CorrectCameraLocation when the rig wakes, so content gives only the
  // camera's height and pitch.
  bool correctCameraLocation = false;

  // Follows `source` (the player controller passes the hero) from now on.
  void Init(Node& source);
  // Follows `target` instead until Release; a target that goes away counts as released.
  void Focus(Node& target);
  // Forgets the target: the pivot glides back to the source.
  void Release();
  // Puts the pivot exactly at the source's position, at rest (no glide).
  void Reset();

  // Sets the camera's local position to (x, y, -y × tan(90° - pitch)) from its local height y and
  // the pitch of its world rotation, keeping x: it then looks down at the pivot's origin, so what
  // the pivot follows sits in the middle of the view.
  void CorrectCameraLocation();

  Node* source() const { return source_.Get(); }
  Node* target() const { return target_.Get(); }
  Node* pivot() const;
  const glm::vec3& velocity() const { return velocity_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void LateUpdate(float deltaTime) override;

 private:
  Weak<Node> source_;
  Weak<Node> target_;
  glm::vec3 velocity_{0.0f};
};

// The pitch (degrees; positive looks down) of a world rotation's forward axis.
float PitchDegrees(const Node& node);

}  // namespace lf
