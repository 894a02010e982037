// The NPC base.
#include "npcs/NpcController.h"

#include "level/rooms/Location.h"
#include "npcs/NpcBehaviour.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "core/scenes/SceneResources.h"
#include "units/movement/Movement.h"

namespace lf {

void NpcController::Awake() {
  movement_ = node().GetComponent<Movement>();
  // Looked up by base type, so whichever behaviour subclass sits on the node is found.
  behaviour_ = node().GetComponent<NpcBehaviour>();
}

Node* NpcController::hero() const {
  const Location* here = location_.Get();
  return here ? here->GetHero() : nullptr;
}

void NpcController::Init(Location& location) {
  location_ = &location;
  if (Movement* m = movement_.Get()) {
    // The speed is set before the movement starts, so it does not begin with another value.
    m->SetSpeed(speed);
    m->Init();
  }
}

void NpcController::Move(const glm::vec3& point) {
  if (Movement* m = movement_.Get()) m->MoveTo(point);
}

void NpcController::Stop() {
  if (Movement* m = movement_.Get()) m->Stop();
}

void NpcController::Aim(const glm::vec3& point) {
  Stop();
  if (Movement* m = movement_.Get()) {
    m->Look(point);
  } else {
    glm::vec3 flat = point;
    // The point is brought to the NPC's own height so that it turns without tilting: from (0, 1,
    // 0) a target of (3, 5, 0) becomes (3, 1, 0). A target straight above or below leaves no
    // direction, and the turn is skipped.
    flat.y = position().y;
    if (flat != position()) LookAt(flat);
  }
}

void NpcController::Release() {
  if (Movement* m = movement_.Get()) m->Release();
}

void NpcController::Remove() {
  ShowMessageBubble(false);  // the pooled bubble outlives its NPC
  node().Destroy();
}

void NpcController::ShowMessageBubble(bool show) {
  if (show) {
    if (messageBubble_ || messageBubblePrefab.empty()) return;
    // Bubbles are pooled: taken from the scene's pool and given back to it, never destroyed.
    Node* bubble = SceneResources::Pop(runtime(), messageBubblePrefab, position(), rotation());
    if (!bubble) return;
    // Parented first, so the offset is taken in the NPC's space and the bubble follows it.
    bubble->SetParent(&node());
    bubble->SetLocalPosition(bubbleOffset);
    messageBubble_ = bubble;
    return;
  }
  if (Node* bubble = messageBubble_.Get()) {
    // Detached before going back to the pool; still parented, it would be destroyed along with the
    // NPC's node.
    bubble->SetParent(nullptr);
    SceneResources::Push(runtime(), *bubble);
  }
  // Also clears the handle when the bubble is already gone, so a later show can take a new one.
  messageBubble_ = nullptr;
}

void NpcController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  speed = f.Float("speed", speed);
  messageBubblePrefab = f.String("messageBubblePrefab", messageBubblePrefab);
  bubbleOffset = f.Vector3("bubbleOffset", bubbleOffset);
}

}  // namespace lf
