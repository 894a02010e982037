/*
 * Turns a room template and a quest layout into live mechanisms with a controller that knows them.
 * Builder first makes one node per placement, all under a "Quest" root, and stores them in made_
 * at the placement's index. A function for the layout's kind then adds the controller to the root
 * and wires it, finding nodes by mechanism or by legend key through that shared index.
 * BuildQuestRoom wraps this in one scene build and afterwards replaces the navigation mesh.
 */
#include "scenarios/quest/QuestRoomBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "level/elements/Destination.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/nav_agents/NavigationScene.h"
#include "level/mechanisms/QuestRoomBlock.h"
#include "level/mechanisms/QuestRoomGateway.h"
#include "level/mechanisms/QuestRoomGatewayLevers.h"
#include "level/mechanisms/QuestRoomLever.h"
#include "level/mechanisms/QuestRoomPlatform.h"
#include "level/mechanisms/QuestRoomTrap.h"
#include "level/mechanisms/QuestRoomTrapDarts.h"
#include "level/mechanisms/QuestRoomTrapLava.h"
#include "level/mechanisms/QuestRoomWater.h"
#include "scenarios/quest/CavesQuestController.h"
#include "scenarios/quest/DungeonQuestController.h"
#include "scenarios/quest/FinalQuestController.h"
#include "scenarios/quest/TempleQuestController.h"
#include "scenarios/triggers/AreaScenarioTrigger.h"

namespace lf {
namespace {

using Mechanism = QuestRoomLayout::Mechanism;
using Placement = QuestRoomLayout::Placement;

// Gives the rotation that turns local +Z toward the direction. The direction must not be zero,
// which cannot be normalised, nor vertical, which would be parallel to the up vector.
glm::quat Facing(const glm::vec3& direction) {
  return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A torch tile counts as wall, so a lever can stand against it.
bool IsWall(char tile) { return tile == RoomTile::WALL || tile == RoomTile::TORCH; }

// Meant for a single Build: a second one would append to made_ and break its match with the
// placements. It keeps references to the room, template and layout, which must outlive it, while
// the nodes it makes belong to the scene and stay.
class Builder {
 public:
  Builder(Room& room, const RoomTemplate& roomTemplate, const QuestRoomLayout& layout)
      : room_(room), template_(roomTemplate), layout_(layout) {
    root_ = room.scene().CreateNode("Quest", &room.node());
  }

  QuestScenarioController* Build() {
    // All nodes are made before any wiring, because a platform may name a lever, or a lava trap a
    // target, that comes later in the layout. Failed ones are stored as nullptr so the indices
    // still line up.
    for (const Placement& placement : layout_.placements) made_.push_back(Make(placement));
    switch (layout_.kind) {
      case QuestRoomLayout::Kind::Caves: return Caves();
      case QuestRoomLayout::Kind::Temple: return Temple();
      case QuestRoomLayout::Kind::Dungeon: return Dungeon();
      case QuestRoomLayout::Kind::Final: return Final();
    }
    return nullptr;
  }

 private:
  // The centre of the placement's tiles, in the room's space.
  glm::vec3 Center(const Placement& p) const {
    // The mean of two opposite corner tiles is the middle of the rectangle: columns 2 to 4 give
    // the centre of column 3, columns 2 to 3 the edge between them.
    return (template_.TileCenter(p.minCol, p.minRow) + template_.TileCenter(p.maxCol, p.maxRow)) * 0.5f;
  }

  // A lever or a dart launcher faces away from the wall it stands against (a launcher in a wall,
  // away from its solid neighbours toward the room); the rest face Up unless the legend says.
  glm::quat Rotation(const Placement& p, const QuestRoomLayout::Entry& entry) const {
    if (entry.facing) return Facing(DirectionAxis(*entry.facing));
    if (entry.mechanism == Mechanism::Lever || entry.mechanism == Mechanism::Darts) {
      // The order must match the values of Direction, since the index is cast to it below. The
      // first fitting neighbour wins: a lever with walls above and to its left is placed as if
      // only the upper wall were there. Neighbours are taken from the placement's first tile.
      static constexpr int STEPS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // Up, Right, Down, Left
      for (int d = 0; d < 4; ++d) {
        const char next = template_.At(p.minCol + STEPS[d][0], p.minRow + STEPS[d][1]);
        // A lever looks for a wall, a launcher for an open tile; void is not open, so a launcher
        // never faces out of the room.
        const bool wanted = entry.mechanism == Mechanism::Lever ? IsWall(next) : !IsWall(next) && next != RoomTile::VOID;
        if (!wanted) continue;
        const glm::vec3 axis = DirectionAxis(static_cast<Direction>(d));
        // The axis points at the neighbour found. A lever turns its back to that wall, hence the
        // minus; a launcher faces the open tile directly.
        return Facing(entry.mechanism == Mechanism::Lever ? -axis : axis);
      }
    }
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }

  // Works out the pose in the room's space, then converts it to world space, so a rotated room
  // carries its mechanisms with it. Triggers and targets are built in code; the rest come from the
  // legend's template, and a failed one returns nullptr.
  Node* Make(const Placement& p) {
    const QuestRoomLayout::Entry& entry = layout_.EntryOf(p);
    glm::vec3 local = Center(p);
    // A dart launcher sits in its wall: on the wall's face toward the room.
    if (entry.mechanism == Mechanism::Darts) local += Rotation(p, entry) * glm::vec3(0.0f, 0.0f, template_.tileSize * 0.5f + 0.02f);
    const glm::vec3 world = room_.node().TransformPoint(local);
    const glm::quat rotation = room_.node().rotation() * Rotation(p, entry);
    // Three columns by two rows with a tileSize of 2 give an area of 6 by 4.
    const glm::vec2 size(static_cast<float>(p.cols()) * template_.tileSize, static_cast<float>(p.rows()) * template_.tileSize);
    if (entry.mechanism == Mechanism::Start || entry.mechanism == Mechanism::End) {
      auto* trigger = ScenarioTrigger::Create<AreaScenarioTrigger>(room_.scene(), world, root_);
      trigger->node().SetName(entry.mechanism == Mechanism::Start ? "StartTrigger" : "EndTrigger");
      trigger->node().SetRotation(room_.node().rotation());
      trigger->area = size;
      return &trigger->node();
    }
    if (entry.mechanism == Mechanism::Target) {
      Node* node = room_.scene().CreateNode("Target", root_);
      node->SetPosition(world);
      return node;
    }
    Node* node = room_.runtime().Instantiate(entry.templateName, world, rotation, root_);
    if (!node) return nullptr;
    // Slabs (platforms, blocks) are made for one tile and stretched over theirs.
    if (entry.mechanism == Mechanism::Platform || entry.mechanism == Mechanism::Block ||
        entry.mechanism == Mechanism::Entrance || entry.mechanism == Mechanism::Exit) {
      // Multiplying keeps the template's own scale: a slab over 3 columns and 1 row becomes three
      // times as long in x, with height and depth unchanged.
      node->SetLocalScale(node->localScale() * glm::vec3(static_cast<float>(p.cols()), 1.0f, static_cast<float>(p.rows())));
    }
    Override(*node, entry);
    return node;
  }

  // Applies the legend's optional numbers to whichever trap component the node has. A value the
  // legend leaves out keeps what the template set.
  static void Override(Node& node, const QuestRoomLayout::Entry& entry) {
    if (auto* trap = node.GetComponent<QuestRoomTrap>()) {
      if (entry.damage) trap->damage = *entry.damage;
      if (entry.delay) trap->delay = *entry.delay;
      if (entry.cooldown) trap->cooldown = *entry.cooldown;
    }
    if (auto* lava = node.GetComponent<QuestRoomTrapLava>()) {
      if (entry.damage) lava->damage = *entry.damage;
      if (entry.cooldown) lava->cooldown = *entry.cooldown;
    }
    if (auto* darts = node.GetComponent<QuestRoomTrapDarts>()) {
      if (entry.damage) darts->damage = *entry.damage;
    }
  }

  // The T of each placement of that mechanism (or key), in reading order.
  template <typename T>
  std::vector<T*> All(Mechanism mechanism) const {
    std::vector<T*> found;
    for (std::size_t i = 0; i < layout_.placements.size(); ++i) {
      // Placements that could not be made, or whose node lacks the component, are skipped, so the
      // result may be shorter than the number of placements and its indices do not match made_.
      if (layout_.EntryOf(layout_.placements[i]).mechanism != mechanism || !made_[i]) continue;
      if (T* component = made_[i]->GetComponent<T>()) found.push_back(component);
    }
    return found;
  }
  // One key may stand for several placements, hence a list; callers that need a single one take
  // the front.
  template <typename T>
  std::vector<T*> OfKey(char key) const {
    std::vector<T*> found;
    for (std::size_t i = 0; i < layout_.placements.size(); ++i) {
      if (layout_.EntryOf(layout_.placements[i]).key != key || !made_[i]) continue;
      if (T* component = made_[i]->GetComponent<T>()) found.push_back(component);
    }
    return found;
  }
  template <typename T>
  static std::vector<Weak<T>> Weaks(const std::vector<T*>& list) {
    return std::vector<Weak<T>>(list.begin(), list.end());
  }

  QuestScenarioController* Caves() {
    auto* controller = root_->AddComponent<CavesQuestController>();
    controller->levers = Weaks(All<QuestRoomLever>(Mechanism::Lever));
    for (std::size_t i = 0; i < layout_.placements.size(); ++i) {
      const QuestRoomLayout::Entry& entry = layout_.EntryOf(layout_.placements[i]);
      QuestRoomPlatform* platform = made_[i] ? made_[i]->GetComponent<QuestRoomPlatform>() : nullptr;
      if (entry.mechanism != Mechanism::Platform || !platform) continue;
      controller->platforms.emplace_back(platform);
      const std::vector<QuestRoomLever*> levers = OfKey<QuestRoomLever>(entry.lever);
      // Only the first lever with the platform's key is paired with it. A platform without such a
      // lever is still listed in platforms, but has no entry in platformLevers.
      if (!levers.empty()) controller->platformLevers.push_back({platform, levers.front()});
    }
    for (std::size_t i = 0; i < layout_.placements.size(); ++i) {
      const QuestRoomLayout::Entry& entry = layout_.EntryOf(layout_.placements[i]);
      QuestRoomTrapLava* lava = made_[i] ? made_[i]->GetComponent<QuestRoomTrapLava>() : nullptr;
      if (entry.mechanism != Mechanism::Lava || !lava) continue;
      // Finds the first placement with the trap's target key that was really made, then stops. If
      // there is none, the trap keeps its own target point and is still added to the controller.
      for (std::size_t t = 0; t < layout_.placements.size(); ++t) {
        if (layout_.EntryOf(layout_.placements[t]).key != entry.target || !made_[t]) continue;
        // The template's own target node carries its warning mark: it is moved there.
        if (Node* own = lava->targetPoint.Get()) {
          own->SetPosition(made_[t]->position());
        } else {
          lava->targetPoint = made_[t];
        }
        break;
      }
      controller->traps.emplace_back(lava);
    }
    return controller;
  }

  QuestScenarioController* Temple() {
    auto* controller = root_->AddComponent<TempleQuestController>();
    controller->levers = Weaks(All<QuestRoomLever>(Mechanism::Lever));
    controller->blocks = Weaks(All<QuestRoomBlock>(Mechanism::Block));
    // Flames and spikes share the QuestRoomTrap component, so they end up in one list, flames
    // first.
    std::vector<QuestRoomTrap*> traps = All<QuestRoomTrap>(Mechanism::Flame);
    for (QuestRoomTrap* spikes : All<QuestRoomTrap>(Mechanism::Spikes)) traps.push_back(spikes);
    controller->traps = Weaks(traps);
    for (const QuestRoomLayout::Stage& stage : layout_.stages) {
      RoomScenarioStage::ElementsPack pack;
      // Each stage becomes two groups, the true one first. If its on keys hold only a, its off
      // keys only b, and the layout has two placements of a and one of b, the true group gets two
      // elements and the false group one.
      for (const bool value : {true, false}) {
        RoomScenarioStage::Elements elements;
        elements.value = value;
        for (const char key : value ? stage.on : stage.off) {
          for (RoomElement* element : OfKey<RoomElement>(key)) elements.elements.emplace_back(element);
        }
        pack.packs.push_back(std::move(elements));
      }
      controller->stages.push_back(std::move(pack));
    }
    controller->correctStage = layout_.correctStage;
    return controller;
  }

  QuestScenarioController* Dungeon() {
    auto* controller = root_->AddComponent<DungeonQuestController>();
    Node* leversNode = room_.scene().CreateNode("GatewayLevers", root_);
    auto* levers = leversNode->AddComponent<QuestRoomGatewayLevers>();
    const std::vector<QuestRoomLever*> all = All<QuestRoomLever>(Mechanism::Lever);
    levers->levers = Weaks(all);
    controller->gatewayLevers = levers;
    // Only the first gateway and the first water are used; when there is none the reference stays
    // empty, which the controller checks before each use.
    if (const auto gates = All<QuestRoomGateway>(Mechanism::Gateway); !gates.empty()) controller->gateway = gates.front();
    if (const auto pools = All<QuestRoomWater>(Mechanism::Water); !pools.empty()) controller->water = pools.front();
    for (const QuestRoomLayout::Entry& entry : layout_.legend) {
      if (entry.mechanism != Mechanism::Lever) continue;
      std::vector<Weak<QuestRoomTrapDarts>> darts;
      // Launchers name their lever by its legend key, so they are gathered once per lever entry
      // and each lever placed with that key gets the same list. A lever without launchers gets an
      // empty list, and a wrong pull of it fires nothing.
      for (const QuestRoomLayout::Entry& other : layout_.legend) {
        if (other.mechanism != Mechanism::Darts || other.lever != entry.key) continue;
        for (QuestRoomTrapDarts* trap : OfKey<QuestRoomTrapDarts>(other.key)) darts.emplace_back(trap);
      }
      for (QuestRoomLever* lever : OfKey<QuestRoomLever>(entry.key)) controller->leverTraps.push_back({lever, darts});
    }
    return controller;
  }

  QuestScenarioController* Final() {
    auto* controller = root_->AddComponent<FinalQuestController>();
    // The triggers were made as AreaScenarioTrigger and are looked up here by their base type. A
    // mechanism absent from the layout leaves its reference empty.
    if (const auto starts = All<ScenarioTrigger>(Mechanism::Start); !starts.empty()) controller->startTrigger = starts.front();
    if (const auto ends = All<ScenarioTrigger>(Mechanism::End); !ends.empty()) controller->endTrigger = ends.front();
    if (const auto in = All<QuestRoomPlatform>(Mechanism::Entrance); !in.empty()) controller->entrancePlatform = in.front();
    if (const auto out = All<QuestRoomPlatform>(Mechanism::Exit); !out.empty()) controller->exitPlatform = out.front();
    return controller;
  }

  Room& room_;
  const RoomTemplate& template_;
  const QuestRoomLayout& layout_;
  Node* root_ = nullptr;
  std::vector<Node*> made_;  // per placement; nullptr where nothing could be made
};

}  // namespace

// The navigation mesh must be built after the mechanisms, or it would not include the platforms'
// slabs. Returns the controller, which lives on the "Quest" node, or nullptr for a kind that Build
// does not handle.
QuestScenarioController* BuildQuestRoom(Room& room, const RoomTemplate& roomTemplate, const QuestRoomLayout& layout) {
  room.scene().BeginBuild();
  QuestScenarioController* controller = Builder(room, roomTemplate, layout).Build();
  room.scene().EndBuild();
  // Platforms bring walkable slabs of their own: the room's surface is built again with them (its
  // obstacles and agents join the new one).
  NavMeshBuildResult built = BuildNavMesh(room.node(), room.node().name());
  if (!built.ok()) Log::Error(built.error);
  if (NavigationScene* navigation = room.runtime().Service<NavigationScene>()) navigation->SetNavMesh(std::move(built.navMesh));
  return controller;
}

}  // namespace lf
