// Driver of the "Level" scene: one dungeon floor. On start it finds the save tree, loads the floor's
// configuration, generates and stores the floor on its first entry, picks the arrival room, builds
// it and places the hero; then it walks the hero from room to room (only the current room exists),
// sends it to other floors or the town, counts play time and saves at the save points.
//
// The hero, player controller, floor map and statistics are reached through the interfaces of this
// folder, found as runtime services; without them a bare hero node is made and placed directly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/data/Data.h"
#include "generation/level/DungeonLevelConfig.h"
#include "generation/level/LevelGenerator.h"
#include "level/elements/Destination.h"
#include "level/rooms/DungeonDataProvider.h"
#include "level/roomtemplates/RoomTemplateLibrary.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "scenarios/base/RoomScenarioConfig.h"
#include "scenarios/kinds/ScenarioKinds.h"

namespace lf {

class ComponentRegistry;
class GameResources;
class LevelHeroSpawner;
class LevelMiniMap;
class LevelPlayerController;
class LevelStatistics;
class Room;
struct RoomLook;
struct RoomTemplate;
class Runtime;

class LevelController : public Component, public DungeonDataProvider {
 public:
  // Resource path of the floor configuration; {0} is the floor number counted from 1.
  std::string levelResourcesPath = "Levels/Level{0}";
  std::string ambientLightName = "Ambient";  // node whose light takes the floor's ambient colour
  std::string levelScene = "Level";          // the scene loaded again for another floor
  // Floor index (0..14) of the hero of a game started here when none is stored; the hero arrives
  // as from the floor above (from the town on the first floor).
  int startLevel = 0;
  // A scene option ("--level N", N counted from 1) that starts a new game on floor N; "" for none.
  std::string levelOption;
  // Readers of the scenario kinds, by "kind" (the game's by default); kinds not found run the base
  // scenario.
  RoomScenarioConfigs::Kinds scenarioKinds = GameScenarioKinds();

  LevelGenerator levelGenerator;

  // The floor configuration once loaded; nullptr when there is none.
  const DungeonLevelConfig* levelConfig();
  Data& data();
  Data::Level* level() const { return level_; }
  Room* currentRoom() const { return currentRoom_.Get(); }
  // The room templates the floor is built from (loaded at scene start).
  RoomTemplateLibrary& library() { return library_; }
  Node* hero() const { return hero_.Get(); }
  int floorIndex() const;
  // False when scene start stopped (no configuration, no floor, no arrival room, or in the town).
  bool started() const { return started_; }

  // DungeonDataProvider.
  float time() const override { return time_; }
  std::vector<Data::Room*> FindRooms(std::span<const Data::Room::Type> types) override;
  void TeleportToRoom(Data::Room& roomData) override;
  void Complete() override;

  // The callbacks of a room's doors and portals (public for tools and tests). False, with the hero
  // left in its room, when the way leads nowhere: a door whose connection or target record is
  // missing or whose target can't be built, a portal below the last or above the first floor.
  bool OnDoor(int roomId, Direction exit);
  bool OnPortal(Destination destination);
  // False when the game started here could not back up the stored game: nothing is saved then.
  bool savingBlocked() const { return savingBlocked_; }

  // The scene's save point: the room scenario's Save, then the save tree to the store.
  void Save();

  void Configure(const ComponentConfig& config) override;

  // Arrival room type for a hero coming from floor `from` to floor `current`.
  static Data::Room::Type GetStartRoomType(int current, int from);
  // The portal an arriving hero appears at.
  static Destination GetDestination(int current, int from);
  // The text shown to the player for a fatal content error, in the current language, with detail.
  static std::string FatalMessage(Runtime& runtime, const std::string& detail);

 protected:
  void Start() override;
  void FixedUpdate(float fixedDeltaTime) override;
  void OnDestroy() override;

 private:
  void AcquireData();
  bool GenerateLevel();
  Data::Room* FindArrivalRoom();
  // The template (and its look) a record is built from; nothing, logged, when there is none.
  const RoomTemplate* FindTemplate(const Data::Room& record, const RoomLook** look);
  Room* SpawnRoom(Data::Room& record);
  Data::Room* FindDoorTarget(int roomId, Direction exit);
  bool CanLeaveTo(Destination destination);
  // Logs detail and ends the game with the player's message (Runtime::ReportFatal).
  void Fatal(const std::string& detail);
  void InitRoom(Room& room, Data::Room& record);
  void EnterRoom(Data::Room& record, Direction entrySide);
  void SpawnHero(const Room& room);
  void PlaceHero(Room& room, const glm::vec3& position, const glm::quat& rotation);
  void RemoveCurrentRoom();
  void UpdateMap(const Data::Room& record);

  LevelHeroSpawner* heroesSpawner() const;
  LevelPlayerController* playerController() const;
  LevelMiniMap* miniMapController() const;
  LevelStatistics* statisticController() const;

  Weak<GameResources> gameResources_;
  std::shared_ptr<const DungeonLevelConfig> levelConfig_;
  bool levelConfigLoaded_ = false;
  RoomTemplateLibrary library_;
  RoomScenarioConfigs scenarios_;
  Data::Level* level_ = nullptr;
  Weak<Room> currentRoom_;
  Weak<Node> hero_;
  float time_ = 0.0f;
  bool started_ = false;
  bool savingBlocked_ = false;
  SubscriptionSet subscriptions_;
};

// "LevelController".
void RegisterLevelControllerComponents(ComponentRegistry& registry);

}  // namespace lf
