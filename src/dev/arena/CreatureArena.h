// The arena's creature fight (`--scene Arena --creature NAME|all [--hero-level N] [--action NAME]`): one room
// template built as the floor driver builds it, the hero of the chosen level with the gear of that
// depth, driven by ArenaHeroFighter, and creatures of the catalogue let in a few at a time. The dead
// are replaced after a pause; a fallen hero gets up again as a new one, so long headless runs keep
// fighting. At most one boss is in the room at a time. The camera follows the hero. Counts what happens for headless checks and logs it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/Data.h"
#include "generation/level/DungeonLevelConfig.h"
#include "level/rooms/DungeonDataProvider.h"
#include "level/roomtemplates/RoomTemplateLibrary.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {

class CreatureController;
class HeroController;
class Room;
struct EnemiesConfig;

class CreatureArena : public Component, public DungeonDataProvider {
 public:
  static constexpr const char* ALL = "all";

  std::string roomTemplate = "TempleBossU";
  std::vector<std::string> creatures;  // creature ids of the catalogue, or "all"
  int heroLevel = 0;                   // 0: the level a hero has on the first floor of the creatures
  std::string action;                  // not empty: each creature performs only its "Actions/<action>"
  int maxAlive = 6;
  float respawnDelay = 2.0f;
  float heroRespawnDelay = 3.0f;
  float reportInterval = 10.0f;
  std::string cameraName = "Camera";
  glm::vec3 cameraOffset{0.0f, 9.5f, -7.5f};

  int kills() const { return kills_; }
  int heroDeaths() const { return heroDeaths_; }
  int spawned() const { return spawned_; }
  // The kinds let in, in turn.
  const std::vector<std::string>& rotation() const { return rotation_; }
  Room* room() const { return room_.Get(); }
  HeroController* hero() const { return hero_.Get(); }
  int level() const { return level_; }

  // The level a hero who explores most rooms has on entering `floor` (1 on floor 1, 20 on floor 15).
  static int ExpectedHeroLevel(int floor);
  // The set of the floors a hero of that level goes down to: "Rusty", "Iron", ... "Runic".
  static const char* GearMetal(int heroLevel);

  // DungeonDataProvider: a floor of the one room.
  float time() const override { return time_; }
  std::vector<Data::Room*> FindRooms(std::span<const Data::Room::Type> types) override;
  void TeleportToRoom(Data::Room& /*roomData*/) override {}
  void Complete() override {}

 protected:
  void Start() override;
  void Update(float deltaTime) override;
  void LateUpdate(float deltaTime) override;

 private:
  bool BuildArenaRoom();
  void ChooseRotation(const EnemiesConfig& catalogue);
  void MakeHeroRecord();
  void SpawnHero();
  void SpawnCreature();
  bool IsBoss(const std::string& id);
  void Report() const;

  RoomTemplateLibrary library_;
  DungeonLevelConfig levelConfig_;
  RoomScenarioConfigs scenarios_;
  Data::Room roomData_;
  Data::Hero heroTemplate_;  // the record every new hero starts from
  // One record per hero made: a fallen hero's node goes at the end of the frame and may still
  // write into its own record, so a new hero never shares it.
  std::deque<Data::Hero> heroRecords_;
  Weak<Room> room_;
  Weak<HeroController> hero_;
  Subscription heroDied_;
  std::vector<std::string> rotation_;
  std::size_t next_ = 0;
  std::map<std::string, bool> bosses_;  // kind -> whether its template is a boss
  Weak<CreatureController> boss_;       // the boss in the room, if any
  std::vector<float> pending_;  // seconds until a creature is let in
  float heroTimer_ = -1.0f;     // < 0: no new hero due
  float reportTimer_ = 0.0f;
  float time_ = 0.0f;
  int level_ = 1;
  int kills_ = 0;
  int heroDeaths_ = 0;
  int spawned_ = 0;
  SubscriptionSet creatureDeaths_;
};

}  // namespace lf
