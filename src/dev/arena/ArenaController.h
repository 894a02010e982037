// Driver of the development scene "Arena": builds the room's walkable surface, puts two teams of
// fighters of primitives into it (swords, slams, bows, missile casters, grenadiers), sends them
// back in when their corpses have sunk, and every few seconds opens a damage, stun or heal zone
// under the blue champion. It counts what happens, so that a headless run can be checked.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "units/combat/UnitRegistry.h"

namespace lf {

class ArenaUnitController;
class CreatureArena;
class ComponentRegistry;

class ArenaController : public Component {
 public:
  struct Spawn {
    std::string unit;  // a template carrying an ArenaUnitController
    int team = 0;
    glm::vec3 position{0.0f};
    bool champion = false;
  };

  std::string roomName = "Room";
  std::vector<Spawn> spawns;
  float respawnDelay = 1.5f;
  struct Zone {
    std::string zone;  // a DamageAreaEffect or StatusAreaEffect template
    float damage = 0.0f;
  };
  std::vector<Zone> zones;  // opened in turn
  float zoneInterval = 4.0f;
  // With `--creature NAME|all` the scene is the creature fight instead (CreatureArena).
  std::string creatureRoom = "TempleBossU";
  int creatureCount = 6;

  int deaths() const { return deaths_; }
  int hits() const { return hits_; }
  int zonesOpened() const { return zonesOpened_; }
  // The living fighters of the spawn slots (empty slots wait for a respawn).
  std::vector<ArenaUnitController*> units() const;
  ArenaUnitController* champion() const;
  // The fighters the arena spawned; they look for their targets here.
  const UnitRegistry& registry() const { return registry_; }
  // The creature fight, when the command line asked for one.
  CreatureArena* creatureFight() const { return creatureFight_.Get(); }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  struct Slot {
    Weak<ArenaUnitController> unit;
    float respawn = -1.0f;  // < 0: no respawn due
    SubscriptionSet subscriptions;
  };
  void StartCreatureFight(std::vector<std::string> kinds);
  void SpawnUnit(std::size_t index);
  void OpenZone();

  std::vector<Slot> slots_;
  UnitRegistry registry_;
  Weak<CreatureArena> creatureFight_;
  float zoneTimer_ = 1.0f;
  std::size_t nextZone_ = 0;
  int deaths_ = 0;
  int hits_ = 0;
  int zonesOpened_ = 0;
};

// "ArenaController", "ArenaUnitController".
void RegisterArenaComponents(ComponentRegistry& registry);

}  // namespace lf
