/*
 * Slides a gateway between a closed and an open position and derives its obstacle and lamps from
 * how far it has come. Move and Reset drive the stage animation, while SetStageTrigger places the
 * node directly. LateUpdate reads openSteps and brings the obstacle and lamps into line, so the
 * methods that move the gateway need not touch them. The placedOpen_ flag stands in for animation
 * progress when the gateway was placed open.
 */
#include "level/mechanisms/QuestRoomGateway.h"

#include <algorithm>
#include <cmath>

#include "level/elements/ElementView.h"
#include "level/mechanisms/MechanismPaths.h"
#include "platform/nav_agents/NavObstacle.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/animations/TransformAnimation.h"
#include "presentation/effects/WorldSound.h"

namespace lf {

Node* QuestRoomGateway::element() const {
  StageMovementAnimation* animation = movementAnimation.Get();
  if (!animation) return nullptr;
  Node* moved = animation->elementTransform.Get();
  // The animation may move another node; when it names none, its own node is the one that moves.
  return moved ? moved : &animation->node();
}

void QuestRoomGateway::Awake() {
  if (!stepLampPaths_.empty()) stepLamps = ResolvePaths<MeshRenderer>(node(), stepLampPaths_, "stepLamps");
}

void QuestRoomGateway::Init() {
  Node* moved = element();
  if (!moved) return;
  // Must be read while the gateway stands closed, since the open position is measured from here:
  // closed at height 0 with an offset of 3 gives an open height of 3.
  startPosition_ = moved->position();
  endPosition_ = startPosition_ + movementAnimation->offset;
  initiated_ = true;
}

void QuestRoomGateway::SetStageTrigger(bool value) {
  if (!initiated_) Init();
  Node* moved = element();
  if (!moved) return;
  moved->SetPosition(value ? startPosition_ : endPosition_);
  // Placing the node does not advance the animation, so openSteps needs this flag to count all
  // steps as open.
  placedOpen_ = !value;
}

void QuestRoomGateway::Move() {
  StageMovementAnimation* animation = movementAnimation.Get();
  if (!animation || animation->stage() >= animation->stagesCount) return;
  // From here on the animation's progress decides the open steps again.
  placedOpen_ = false;
  PlayWorldSound(audioSource.Get());
  animation->Play();
}

void QuestRoomGateway::Reset() {
  StageMovementAnimation* animation = movementAnimation.Get();
  // A closed gateway has nothing to slide back; a step that has only just begun does.
  if (!animation || (animation->progress() <= 0.0f && !animation->isPlaying())) return;
  PlayWorldSound(audioSource.Get());
  animation->Reset();
}

int QuestRoomGateway::openSteps() const {
  const StageMovementAnimation* animation = movementAnimation.Get();
  if (!animation) return 0;
  const int steps = std::max(animation->stagesCount, 1);
  // With 3 steps, progress 0.33 gives 0.99 + 0.02 = 1.01, so one step is open; without the margin
  // it would still count as none.
  if (placedOpen_) return steps;
  // A step counts as open once its share of the way is nearly covered.
  return std::clamp(static_cast<int>(std::floor(animation->progress() * steps + 0.02f)), 0, steps);
}

void QuestRoomGateway::LateUpdate(float /*deltaTime*/) {
  const int open = openSteps();
  if (NavObstacle* obstacle = navMeshObstacle.Get()) {
    const StageMovementAnimation* animation = movementAnimation.Get();
    // A gateway without an animation keeps its obstacle closed.
    const bool shut = !animation || open < std::max(animation->stagesCount, 1);
    if (obstacle->closed() != shut) obstacle->SetClosed(shut);
  }
  for (std::size_t i = 0; i < stepLamps.size(); ++i) {
    if (MeshRenderer* lamp = stepLamps[i].Get()) {
      lamp->material.color = static_cast<int>(i) < open ? lampOnColor : lampOffColor;
    }
  }
}

void QuestRoomGateway::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("movementAnimation", [this, f](Node* node) {
    movementAnimation = node->GetComponent<StageMovementAnimation>();
    if (!movementAnimation) {
      f.FieldError("movementAnimation", "the node \"" + node->name() + "\" has no StageMovementAnimation");
    }
  });
  config.NodeReference("navMeshObstacle", [this, f](Node* node) {
    navMeshObstacle = node->GetComponent<NavObstacle>();
    if (!navMeshObstacle) f.FieldError("navMeshObstacle", "the node \"" + node->name() + "\" has no NavObstacle");
  });
  ReadElementSound(config, audioSource);
  lampOffColor = f.Color("lampOffColor", lampOffColor);
  lampOnColor = f.Color("lampOnColor", lampOnColor);
  stepLampPaths_ = ReadPaths(f, "stepLamps");
}

}  // namespace lf
