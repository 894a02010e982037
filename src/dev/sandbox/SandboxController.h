// Driver of the development scene "Sandbox": a lit room of primitives where a model built from
// primitives walks to clicked points (or, left alone, round its patrol points) on the room's
// walkable surface, swings at each point, and shows its animation events as they fire; a map camera
// draws the room into a picture on the wall; two music themes play, and the screen's button clicks
// and fades from one to the other. It keeps the platform services working together. With the
// scene option --empty everything but the camera is switched off: the empty frame that frame
// times and memory of the other scenes are compared with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioHandles.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class AnimatorComponent;
class CameraComponent;
class ComponentRegistry;
class NavAgent;
class Node;
class WorldText;

class SandboxController : public Component {
 public:
  // Names of the scene's root objects.
  std::string walkerName = "Walker";
  std::string cameraName = "Camera";
  std::string mapCameraName = "MapCamera";
  std::string pictureName = "Board";
  std::string roomName = "Room";
  std::vector<glm::vec3> points;
  // Seconds the walker waits at a point (it swings meanwhile).
  float pause = 0.8f;

  int pointsReached() const { return pointsReached_; }
  // Animation events seen so far, as "OnAttackApply 0".
  const std::vector<std::string>& events() const { return events_; }
  // Sends the walker to a point of the surface near `point`; false when there is none.
  bool WalkTo(const glm::vec3& point);
  // The screen's button: a click sound, and the music fades over to the other theme.
  void PressButton();
  // The music snapshot now heading for ("Track1" or "Track2").
  const std::string& musicSnapshot() const { return snapshot_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void HandlePointer();
  void StartAudio();
  void ShowEvent(const std::string& text);

  Weak<Node> walker_;
  Weak<NavAgent> agent_;
  Weak<AnimatorComponent> animator_;
  Weak<CameraComponent> camera_;
  Weak<WorldText> eventText_;
  Subscription eventSubscription_;
  std::vector<std::string> events_;
  std::size_t nextPoint_ = 0;
  int pointsReached_ = 0;
  float waiting_ = 0.0f;
  bool walking_ = false;
  std::string snapshot_ = "Track1";
  std::optional<ClipHandle> click_;
  std::vector<SourceHandle> music_;
};

// "SandboxController".
void RegisterSandboxComponents(ComponentRegistry& registry);

}  // namespace lf
