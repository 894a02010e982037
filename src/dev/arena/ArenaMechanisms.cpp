/*
 * Sets out the mechanisms of the SPOTS table and works them all from one cycle counter. Start
 * creates a root with a Location and a node that acts as the levers' user, then places the chosen
 * templates under that root. Update calls Work once per interval and raises the counter
 * afterwards, so the first pass sees cycle 0, where the mechanisms that need an Init get it.
 */
#include "dev/arena/ArenaMechanisms.h"

#include <glm/gtc/quaternion.hpp>

#include "level/mechanisms/QuestRoomBlock.h"
#include "level/mechanisms/QuestRoomGateway.h"
#include "level/mechanisms/QuestRoomLever.h"
#include "level/mechanisms/QuestRoomPlatform.h"
#include "level/mechanisms/QuestRoomTrapDarts.h"
#include "level/mechanisms/QuestRoomTrapLava.h"
#include "level/mechanisms/QuestRoomWater.h"
#include "level/rooms/Location.h"
#include "platform/log/Log.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/Runtime.h"
#include "presentation/animations/TransformAnimation.h"

namespace lf {
namespace {

// The name serves both as the template to instantiate and as the value `--mechanism` is compared
// with; yaw is in degrees about the vertical axis.
struct Spot {
  const char* name;
  glm::vec3 position;
  float yaw;
};

// Two rows facing the camera: the quest mechanisms behind, the traps in front. The platform and the
// water stand raised, as if over the sunken pools of a room, since the arena has none.
constexpr Spot SPOTS[] = {
    {"QuestLever", {-8.5f, 0.0f, 0.5f}, 90.0f},     {"QuestLever", {-8.5f, 0.0f, -1.5f}, 90.0f},
    {"QuestBlock", {-4.5f, 0.0f, 3.0f}, 0.0f},      {"QuestGateway", {0.0f, 0.0f, 4.0f}, 180.0f},
    {"QuestPlatform", {4.0f, 0.75f, 2.5f}, 0.0f},   {"QuestWater", {8.0f, 0.2f, 2.0f}, 0.0f},
    {"TrapFlame", {-6.0f, 0.0f, -3.0f}, 0.0f},      {"TrapSpikes", {-3.0f, 0.0f, -3.0f}, 0.0f},
    {"TrapLava", {1.5f, 0.0f, -6.0f}, 0.0f},        {"TrapDarts", {8.5f, 0.0f, -4.0f}, -90.0f},
};

}  // namespace

void ArenaMechanisms::Start() {
  Node* root = scene().CreateNode("Mechanisms");
  location_ = root->AddComponent<Location>();
  user_ = scene().CreateNode("LeverUser", root);
  for (const Spot& spot : SPOTS) {
    if (mechanism == "all" || mechanism == spot.name) {
      const bool one = mechanism != "all";
      // A mechanism shown alone moves to the middle at z = -3 but keeps its own height and yaw.
      // The break below matters for QuestLever, which is in the table twice and would otherwise be
      // placed twice on the same spot.
      Place(spot.name, one ? glm::vec3(0.0f, spot.position.y, -3.0f) : spot.position, spot.yaw);
      if (one) break;
    }
  }
  if (placed_.empty()) Log::Error("Arena: no mechanism \"" + mechanism + "\"");
}

void ArenaMechanisms::Place(const std::string& name, const glm::vec3& position, float yaw) {
  Node* root = location_ ? &location_->node() : nullptr;
  const glm::quat facing = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
  Node* node = runtime().Instantiate(name, position, facing, root);
  if (!node) return;
  placed_.emplace_back(node);
  if (name == "QuestPlatform") {
    // The platform rises out of a pool of lava.
    Node* lava = scene().CreateNode("Lava", root);
    // Taken from the position passed in, so the pool also follows a platform shown alone. The pool
    // is not added to placed_, so Work leaves it as it is.
    lava->SetPosition({position.x, 0.03f, position.z});
    lava->SetLocalScale({3.2f, 0.04f, 3.2f});
    auto* surface = lava->AddComponent<MeshRenderer>();
    surface->material.color = {1.0f, 0.42f, 0.11f, 1.0f};
    surface->material.unlit = true;
  }
}

std::vector<Node*> ArenaMechanisms::placed() const {
  std::vector<Node*> nodes;
  for (const Weak<Node>& handle : placed_) {
    if (Node* node = handle.Get()) nodes.push_back(node);
  }
  return nodes;
}

void ArenaMechanisms::Update(float deltaTime) {
  if (deltaTime <= 0.0f || placed_.empty()) return;
  timer_ -= deltaTime;
  if (timer_ > 0.0f) return;
  timer_ = interval;
  Work();
  ++cycles_;
}

void ArenaMechanisms::Work() {
  Location* location = location_.Get();
  Node* user = user_.Get();
  if (!location || !user) return;
  const bool odd = cycles_ % 2 == 1;
  int levers = 0;
  // The component found on a node decides how it is worked; a node with none of these is left to
  // itself.
  for (Node* node : placed()) {
    if (auto* lever = node->GetComponent<QuestRoomLever>()) {
      if (cycles_ == 0) lever->Init(*location, {}, {});
      // The levers take turns, so that one stands on while the other stands off.
      lever->SetStageTrigger(true);
      // The first lever is pulled on cycles 0, 4, 8 and the second on 2, 6, 10, so each waits four
      // cycles, or 8 seconds at the default interval. The count must go up for every lever, pulled
      // or not, which is why it stands in the first operand.
      if (cycles_ % 4 == 2 * (levers++ % 2) && lever->interactable()) lever->Interact(*user);
    } else if (auto* block = node->GetComponent<QuestRoomBlock>()) {
      if (cycles_ == 0) block->Init({});
      block->SetStageTrigger(!odd);
    } else if (auto* gateway = node->GetComponent<QuestRoomGateway>()) {
      if (cycles_ == 0) gateway->Init();
      // Three steps open, a pause wide open, then it slides back.
      const int phase = cycles_ % 5;
      if (phase < 3) gateway->Move();
      if (phase == 4) gateway->Reset();
    } else if (auto* platform = node->GetComponent<QuestRoomPlatform>()) {
      odd ? platform->Hide() : platform->Show();
    } else if (auto* water = node->GetComponent<QuestRoomWater>()) {
      // A round of three cycles: the colour is set on 0, nothing happens on 1 and the trigger
      // comes on 2.
      if (cycles_ % 3 == 0) water->ChangeColor({});
      if (cycles_ % 3 == 2) water->SetStageTrigger(true);
    } else if (auto* darts = node->GetComponent<QuestRoomTrapDarts>()) {
      darts->Trigger();
    } else if (auto* lava = node->GetComponent<QuestRoomTrapLava>()) {
      if (cycles_ == 0) lava->Init(*location);
    }
  }
}

}  // namespace lf
