// A dungeon room: a scene object built from a room template, bound to its saved record, holding
// its doors, portals, elements, spawn spots and spawn grid, and running its scenario. Only one room
// of a floor exists at a time; the floor driver creates it on entry and removes it on leaving.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/data/Data.h"
#include "generation/level/RoomTemplateType.h"
#include "level/elements/Destination.h"
#include "level/elements/SpawnGrid.h"
#include "level/rooms/Location.h"
#include "platform/scene/Weak.h"

namespace lf {

class Door;
class DungeonDataProvider;
class Portal;
class UnitController;
class RoomScenario;
class RoomScenarioConfig;
class RoomScenarioConfigs;
struct DungeonLevelConfig;

class Room : public Location {
 public:
  // Kind of a room template and of its scenario configuration; stored in content. One type with
  // the generation's, so floor configurations and rooms need no casts between them.
  using Type = RoomTemplateType;

  using DoorCallback = std::function<void(Direction)>;
  using PortalCallback = std::function<void(Destination)>;
  // Asked when a door or portal of the room is used, before the scenario is released: false keeps
  // the hero in this room, its scenario running and the door or portal usable. The floor driver
  // refuses a door to no room and a portal off the ends of the dungeon this way. Unset: every way
  // is taken.
  using DoorGuard = std::function<bool(Direction)>;
  using PortalGuard = std::function<bool(Destination)>;

  Type type = Type::Universal;
  SpawnGrid spawnGrid;

  Event<RoomScenario&> onScenarioInitiated;
  Event<UnitController&> onCreatureAdded;

  // Set before Init.
  DoorGuard doorGuard;
  PortalGuard portalGuard;

  // The sum over the doors of 1 << the door's direction.
  int mask() const;

  // As the floor driver initialises a room: the scenario configuration is the one at the record's
  // cache index in `scenarios` (none for a negative index or a record without cache).
  void Init(DungeonDataProvider& dungeon, Data::Room& data, const DungeonLevelConfig& levelConfig,
            const RoomScenarioConfigs& scenarios, DoorCallback doorCallback, PortalCallback portalCallback);
  // As the preview tools do: the first scenario configuration of that type.
  void Init(DungeonDataProvider& dungeon, Data::Room& data, const DungeonLevelConfig& levelConfig,
            const RoomScenarioConfigs& scenarios, Type scenarioType, DoorCallback doorCallback,
            PortalCallback portalCallback);

  int id() const override;
  std::string title() const override;
  float energyConsuming() const override;
  // Marks the record visited before the hero is set.
  void SetHero(Node& hero) override;
  void AddElement(InteractableElement& element) override;
  std::vector<InteractableElement*> GetElements() const override;
  // The spawn grid's points that lie near the surface (mask 9), snapped to it; computed once.
  std::vector<glm::vec3> GetSpawnPoints() override;
  Node* GetHero() const override { return hero_.Get(); }
  // Raises onRemove, removes every living creature (UnitController::Remove) and destroys the room
  // with everything in it (at the end of the frame).
  void Remove() override;

  // The room's creatures. AddCreature makes the room the creature's parent, drops it from the list
  // when it dies (onDied) or is removed, appends it and raises onCreatureAdded; a creature added
  // twice is kept once. GetCreatures lists the living ones in the order they were added.
  void AddCreature(UnitController& creature);
  std::vector<UnitController*> GetCreatures() const;
  std::size_t creatureCount() const;

  Door* FindDoor(Direction direction) const;
  Portal* FindPortal(Destination destination) const;
  std::vector<Door*> GetDoors() const;
  std::vector<Portal*> GetPortals() const;
  std::vector<SpawnSpot*> GetSpawnSpots() const;
  // A random spawn grid point that the trap areas (mask 1) accept; recomputed on each call.
  bool GetTrapLocation(glm::vec3& location);
  // Creatures spawned at point face the room's centre line along the dominant axis.
  glm::quat GetOptimalRotation(const glm::vec3& point) const;
  // Fills the door list with every Door under the room (an authoring aid; the builder calls it).
  void SetupDoors();

  RoomScenario* scenario() const { return scenario_.Get(); }
  Data::Room* data() const { return data_; }
  DungeonDataProvider* dungeon() const { return dungeon_; }
  const DungeonLevelConfig* config() const { return config_; }

  void Configure(const ComponentConfig& config) override;

  // "universal", "waves", "boss", "quest", "exit", "portal".
  static std::optional<Type> ParseType(std::string_view text);

 private:
  void InitCommon(DungeonDataProvider& dungeon, Data::Room& data, const RoomScenarioConfig* scenarioConfig,
                  DoorCallback doorCallback, PortalCallback portalCallback);
  void ReleaseScenario();
  std::vector<glm::vec3> GridPoints() const;

  struct CreatureEntry {
    Weak<UnitController> creature;
    Subscription died;
    Subscription removed;
  };
  void DropCreature(const UnitController& creature);

  std::vector<CreatureEntry> creatures_;
  std::vector<Weak<Door>> doors_;
  std::vector<Weak<Portal>> portals_;
  struct ElementEntry {
    Weak<Component> owner;  // the element's component, to know when it is gone
    InteractableElement* element = nullptr;
  };
  std::vector<ElementEntry> elements_;
  std::optional<std::vector<glm::vec3>> cachedSpawnPoints_;
  Weak<RoomScenario> scenario_;
  // Owned by the floor driver, which outlives every room it builds.
  Data::Room* data_ = nullptr;
  DungeonDataProvider* dungeon_ = nullptr;
  const DungeonLevelConfig* config_ = nullptr;
};

}  // namespace lf
