/*
 * Runs a dungeon room from Init to Remove. Init builds the walkable surface, starts the scenario,
 * gathers the elements and connects doors and portals to the caller's callbacks. SetupDoors must
 * run before it, because Init connects only the doors already listed, while portals are searched
 * for on the spot. Doors, portals, creatures, element owners and the scenario are held by weak
 * handles, so readers skip those that are gone. Creatures leave the list through their own died
 * and removed events.
 */
#include "level/rooms/Room.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "core/localization/Localizator.h"
#include "generation/level/DungeonLevelConfig.h"
#include "level/elements/Door.h"
#include "level/elements/InteractableElement.h"
#include "level/elements/Portal.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/combat/UnitController.h"
#include "scenarios/base/RoomScenario.h"
#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {

int Room::mask() const {
  int value = 0;
  for (const Weak<Door>& door : doors_) {
    // Adding acts like setting bits only while no two doors share a direction: bits 1 and 4 give
    // 5, but 1 twice would give 2, another direction's bit.
    if (const Door* d = door.Get()) value += DirectionBit(d->direction());
  }
  return value;
}

void Room::Init(DungeonDataProvider& dungeon, Data::Room& data, const DungeonLevelConfig& levelConfig,
                const RoomScenarioConfigs& scenarios, DoorCallback doorCallback, PortalCallback portalCallback) {
  config_ = &levelConfig;
  // A record without cache counts as index -1. The null configuration that follows is logged in
  // InitCommon, and the room goes on without a scenario.
  const int index = data.cache ? data.cache->scenario : -1;
  const RoomScenarioConfig* scenarioConfig = index >= 0 ? scenarios.At(index) : nullptr;
  InitCommon(dungeon, data, scenarioConfig, std::move(doorCallback), std::move(portalCallback));
}

void Room::Init(DungeonDataProvider& dungeon, Data::Room& data, const DungeonLevelConfig& levelConfig,
                const RoomScenarioConfigs& scenarios, Type scenarioType, DoorCallback doorCallback,
                PortalCallback portalCallback) {
  config_ = &levelConfig;
  InitCommon(dungeon, data, scenarios.GetByType(scenarioType), std::move(doorCallback), std::move(portalCallback));
}

void Room::InitCommon(DungeonDataProvider& dungeon, Data::Room& data, const RoomScenarioConfig* scenarioConfig,
                      DoorCallback doorCallback, PortalCallback portalCallback) {
  data_ = &data;
  dungeon_ = &dungeon;

  // The room's own surface: rooms are not part of a pre-built one. A room whose surface can't be
  // built stays usable (doors and portals work), its placements find nothing.
  NavMeshBuildResult built = BuildNavMesh(node(), node().name());
  if (!built.ok()) Log::Error(built.error);
  if (NavigationScene* navigation = runtime().Service<NavigationScene>()) navigation->SetNavMesh(std::move(built.navMesh));

  if (scenarioConfig) {
    if (RoomScenario* created = scenarioConfig->CreateScenario(*this)) {
      // Stored before Init runs, so scenario() already answers for code called from there.
      scenario_ = created;
      created->Init(*this, *scenarioConfig);
      onScenarioInitiated.Raise(*created);
    }
  } else {
    Log::Error("Room '" + node().name() + "' (id " + std::to_string(data.id) + ") has no scenario configuration");
  }

  // Gathered after the scenario's Init, so elements it put under the room are found too. The clear
  // prevents doubles, but an element added earlier from outside the room's nodes is lost.
  elements_.clear();
  std::vector<InteractableElement*> found;
  node().GetComponentsInChildren(found);
  for (InteractableElement* element : found) AddElement(*element);

  // The guard is read when a door is used, not now. A refusal returns before anything changes;
  // otherwise the scenario is released before the callback, which may lead to this room's removal.
  const auto onDoor = [this, callback = std::move(doorCallback)](Direction direction) {
    if (doorGuard && !doorGuard(direction)) return false;
    ReleaseScenario();
    if (callback) callback(direction);
    return true;
  };
  for (Door* door : GetDoors()) door->Init(onDoor);

  portals_.clear();
  std::vector<Portal*> portals;
  node().GetComponentsInChildren(portals);
  const auto onPortal = [this, callback = std::move(portalCallback)](Destination destination) {
    if (portalGuard && !portalGuard(destination)) return false;
    ReleaseScenario();
    if (callback) callback(destination);
    return true;
  };
  for (Portal* portal : portals) {
    portals_.push_back(portal);
    portal->Init(onPortal);
  }
}

void Room::ReleaseScenario() {
  if (RoomScenario* current = scenario_.Get()) current->Release();
}

int Room::id() const { return data_ ? data_->id : 0; }

std::string Room::title() const {
  // Until Init the title is empty and the energy cost is 1.
  if (!config_) return {};
  return Localizator::GetTextByTag(runtime(), config_->setting.id);
}

float Room::energyConsuming() const { return config_ ? config_->setting.energyConsuming : 1.0f; }

void Room::SetHero(Node& hero) {
  if (data_) data_->visited = true;
  Location::SetHero(hero);
}

void Room::AddElement(InteractableElement& element) {
  // Elements are not tracked by their own type, so the cast finds the component whose weak handle
  // tells when the element is gone. One that is no Component gets a null owner, and GetElements
  // leaves it out.
  auto* component = dynamic_cast<Component*>(&element);
  elements_.push_back({component, &element});
}

std::vector<InteractableElement*> Room::GetElements() const {
  std::vector<InteractableElement*> live;
  for (const ElementEntry& entry : elements_) {
    if (entry.owner) live.push_back(entry.element);
  }
  return live;
}

std::vector<glm::vec3> Room::GridPoints() const { return spawnGrid.Points(position()); }

std::vector<glm::vec3> Room::GetSpawnPoints() {
  // The first call fixes the result for the room's life, even an empty one, so it must come after
  // Init has built the surface.
  if (!cachedSpawnPoints_) {
    std::vector<glm::vec3> points;
    // The search reaches one grid diagonal: steps of 3 and 4 give 5.
    const float distance = glm::length(spawnGrid.offset());
    // Taken by value, because CheckNavPoint overwrites the point with the snapped one.
    for (glm::vec3 point : GridPoints()) {
      if (CheckNavPoint(point, distance, NAV_LAYER)) points.push_back(point);
    }
    cachedSpawnPoints_ = std::move(points);
  }
  return *cachedSpawnPoints_;
}

bool Room::GetTrapLocation(glm::vec3& location) {
  std::vector<glm::vec3> points;
  const float distance = glm::length(spawnGrid.offset());
  for (glm::vec3 point : GridPoints()) {
    if (CheckNavPoint(point, distance, SPAWN_LAYER)) points.push_back(point);
  }
  // location is left untouched when no point is accepted.
  if (points.empty()) return false;
  location = points[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(points.size())))];
  return true;
}

glm::quat Room::GetOptimalRotation(const glm::vec3& point) const {
  const glm::vec3 p = node().TransformPoint(point);
  const auto sign = [](float value) { return value < 0.0f ? -1.0f : 1.0f; };  // the sign of 0 is +1
  // The larger of |x| and |z| picks the axis, and a tie takes z. p = (5, 0, 2) gives -right(); p =
  // (1, 0, -4) gives forward().
  const glm::vec3 facing = std::fabs(p.x) > std::fabs(p.z) ? right() * sign(-p.x) : forward() * sign(-p.z);
  return glm::quatLookAtLH(glm::normalize(facing), glm::vec3(0.0f, 1.0f, 0.0f));
}

Door* Room::FindDoor(Direction direction) const {
  for (const Weak<Door>& door : doors_) {
    if (Door* d = door.Get(); d && d->direction() == direction) return d;
  }
  return nullptr;
}

Portal* Room::FindPortal(Destination destination) const {
  for (const Weak<Portal>& portal : portals_) {
    if (Portal* p = portal.Get(); p && p->destination == destination) return p;
  }
  return nullptr;
}

std::vector<Door*> Room::GetDoors() const {
  std::vector<Door*> doors;
  for (const Weak<Door>& door : doors_) {
    if (Door* d = door.Get()) doors.push_back(d);
  }
  return doors;
}

std::vector<Portal*> Room::GetPortals() const {
  std::vector<Portal*> portals;
  for (const Weak<Portal>& portal : portals_) {
    if (Portal* p = portal.Get()) portals.push_back(p);
  }
  return portals;
}

std::vector<SpawnSpot*> Room::GetSpawnSpots() const {
  std::vector<SpawnSpot*> spots;
  node().GetComponentsInChildren(spots);
  return spots;
}

void Room::SetupDoors() {
  std::vector<Door*> doors;
  node().GetComponentsInChildren(doors, true);
  // The list is replaced, so a second call adds no duplicates.
  doors_.assign(doors.begin(), doors.end());
}

void Room::Remove() {
  // Raised first, while the creatures and the node still exist for the handlers.
  Location::Remove();
  // Removing a creature raises its onRemoved, which edits the list: work on a copy.
  std::vector<Weak<UnitController>> living;
  for (const CreatureEntry& entry : creatures_) living.push_back(entry.creature);
  // With the list already empty, DropCreature has nothing to erase during the loop, and the weak
  // handles skip a creature that an earlier removal destroyed.
  creatures_.clear();
  for (const Weak<UnitController>& handle : living) {
    if (UnitController* creature = handle.Get()) creature->Remove();
  }
  node().Destroy();
}

void Room::AddCreature(UnitController& creature) {
  // Returning here also avoids a second pair of subscriptions for the same creature.
  for (const CreatureEntry& entry : creatures_) {
    if (entry.creature.Get() == &creature) return;
  }
  creature.node().SetParent(&node());
  CreatureEntry entry;
  entry.creature = &creature;
  entry.died = creature.onDied.Subscribe([this](UnitController& unit) { DropCreature(unit); });
  entry.removed = creature.onRemoved.Subscribe([this](UnitController& unit) { DropCreature(unit); });
  creatures_.push_back(std::move(entry));
  onCreatureAdded.Raise(creature);
}

void Room::DropCreature(const UnitController& creature) {
  std::erase_if(creatures_, [&](const CreatureEntry& entry) {
    const UnitController* held = entry.creature.Get();
    // Entries whose creature is already gone are swept out along with the one named.
    return !held || held == &creature;
  });
}

std::vector<UnitController*> Room::GetCreatures() const {
  std::vector<UnitController*> result;
  result.reserve(creatures_.size());
  for (const CreatureEntry& entry : creatures_) {
    if (UnitController* creature = entry.creature.Get()) result.push_back(creature);
  }
  return result;
}

std::size_t Room::creatureCount() const {
  std::size_t count = 0;
  // Counts living handles, so it can be lower than creatures_.size().
  for (const CreatureEntry& entry : creatures_) count += entry.creature.Get() ? 1 : 0;
  return count;
}

std::optional<Room::Type> Room::ParseType(std::string_view text) {
  // The position is cast to Type, so the order must match the enum's values: "boss" at index 2
  // becomes value 2. A new name also needs the loop's bound raised.
  static constexpr std::string_view NAMES[] = {"universal", "waves", "boss", "quest", "exit", "portal"};
  for (int i = 0; i < 6; ++i) {
    if (text == NAMES[i]) return static_cast<Type>(i);
  }
  return std::nullopt;
}

void Room::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  if (f.Has("roomType")) {
    // An unknown name is reported and type keeps its earlier value.
    if (auto parsed = ParseType(f.String("roomType"))) {
      type = *parsed;
    } else {
      f.FieldError("roomType", "expected \"universal\", \"waves\", \"boss\", \"quest\", \"exit\" or \"portal\"");
    }
  }
  if (f.Has("spawnGrid")) spawnGrid = SpawnGrid::Read(f.Object("spawnGrid"));
}

}  // namespace lf
