// A gateway that slides open in equal steps, one per correct move of its quest, and slides back
// when the quest resets; placed closed or open at once by SetStageTrigger.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "level/elements/RoomElement.h"

namespace lf {

class AudioSource;
class MeshRenderer;
class NavObstacle;
class StageMovementAnimation;

class QuestRoomGateway : public RoomElement {
 public:
  Weak<StageMovementAnimation> movementAnimation;
  Weak<AudioSource> audioSource;  // may be empty: played at each step and when it slides back
  // May be empty: bars the way until every step stands open (and again as soon as it slides back).
  Weak<NavObstacle> navMeshObstacle;
  // Lamps over the gateway, one per step: lamp i glows while more than i steps stand open.
  std::vector<Weak<MeshRenderer>> stepLamps;
  glm::vec4 lampOffColor{0.15f, 0.15f, 0.15f, 1.0f};
  glm::vec4 lampOnColor{0.4f, 1.0f, 0.5f, 1.0f};

  // startPosition = the animated node's world position; endPosition = start + the animation's offset.
  void Init();
  // true places the gateway closed at once, false open.
  void SetStageTrigger(bool value) override;
  // One step toward open (nothing once every step has been played).
  void Move();
  // Slides back toward closed.
  void Reset();

  const glm::vec3& startPosition() const { return startPosition_; }
  const glm::vec3& endPosition() const { return endPosition_; }
  // Steps standing open now, from the animation's progress (0 closed … stagesCount open).
  int openSteps() const;
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void LateUpdate(float deltaTime) override;

 private:
  Node* element() const;

  glm::vec3 startPosition_{0.0f};
  glm::vec3 endPosition_{0.0f};
  bool initiated_ = false;
  bool placedOpen_ = false;
  std::vector<std::string> stepLampPaths_;
};

}  // namespace lf
