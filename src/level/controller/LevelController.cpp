// The floor driver of the "Level" scene.
#include "level/controller/LevelController.h"

#include <algorithm>
#include <cassert>

#include "core/save/GameResources.h"
#include "core/scenes/Game.h"
#include "level/controller/LevelHeroSpawner.h"
#include "level/controller/LevelMiniMap.h"
#include "level/controller/LevelPlayerController.h"
#include "level/controller/LevelStatistics.h"
#include "level/elements/Door.h"
#include "level/elements/Portal.h"
#include "level/rooms/Room.h"
#include "level/roomtemplates/RoomTemplateBuilder.h"
#include "platform/log/Log.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "scenarios/base/RoomScenario.h"

namespace lf {

namespace {

constexpr glm::quat IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);

std::string FormatPath(const std::string& pattern, int number) {
  std::string path = pattern;
  const std::string token = "{0}";
  if (const auto at = path.find(token); at != std::string::npos) path.replace(at, token.size(), std::to_string(number));
  return path;
}

}  // namespace

void LevelController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  levelResourcesPath = f.String("levelResourcesPath", levelResourcesPath);
  ambientLightName = f.String("ambientLight", ambientLightName);
  levelScene = f.String("levelScene", levelScene);
  startLevel = f.IntIn("startLevel", 0, Data::Dungeon::LEVELS_COUNT - 1, startLevel);
  levelOption = f.String("levelOption", levelOption);
}

LevelHeroSpawner* LevelController::heroesSpawner() const { return runtime().Service<LevelHeroSpawner>(); }
LevelPlayerController* LevelController::playerController() const { return runtime().Service<LevelPlayerController>(); }
LevelMiniMap* LevelController::miniMapController() const { return runtime().Service<LevelMiniMap>(); }
LevelStatistics* LevelController::statisticController() const { return runtime().Service<LevelStatistics>(); }

Data& LevelController::data() {
  GameResources* resources = gameResources_.Get();
  assert(resources && "the save tree is acquired at scene start");
  return resources->data;
}

int LevelController::floorIndex() const {
  const GameResources* resources = gameResources_.Get();
  return resources ? resources->data.dungeon().hero().location.level : 0;
}

const DungeonLevelConfig* LevelController::levelConfig() {
  if (!levelConfigLoaded_) {
    levelConfigLoaded_ = true;
    const std::string path = FormatPath(levelResourcesPath, floorIndex() + 1);
    JsonErrors errors;
    levelConfig_ = runtime().resources().Load<DungeonLevelConfig>(path, errors);
    if (!levelConfig_) {
      // A floor without its configuration cannot be played: a content error, not a crash.
      Log::Error("'" + path + "' not found");
      for (const JsonError& error : errors.all()) Log::Error(error.ToString());
    }
  }
  return levelConfig_.get();
}

void LevelController::AcquireData() {
  GameResources* resources = GameResources::Find(runtime());
  std::optional<int> forcedFloor;
  if (!levelOption.empty()) {
    if (auto option = runtime().settings().SceneOption(levelOption)) {
      try {
        forcedFloor = std::stoi(*option) - 1;
      } catch (const std::exception&) {
        Log::Error("LevelController: " + levelOption + " '" + *option + "' is no floor number");
      }
      if (forcedFloor && (*forcedFloor < 0 || *forcedFloor >= Data::Dungeon::LEVELS_COUNT)) {
        Log::Error("LevelController: " + levelOption + " must be 1 to " + std::to_string(Data::Dungeon::LEVELS_COUNT));
        forcedFloor.reset();
      }
      // Asked once per run: floors reached later through portals keep the game going.
      runtime().settings().sceneOptions.clear();
    }
  }
  bool haveGame = resources != nullptr;
  if (!resources) {
    resources = GameResources::Instantiate(runtime());
    haveGame = resources->hasSavedData() && resources->Load();
  }
  gameResources_ = resources;
  haveGame = haveGame && !resources->data.dungeon().heroes.empty();
  if (haveGame && !forcedFloor) return;
  // A game started inside the dungeon: the hero arrives as from the floor above.
  const int floor = forcedFloor.value_or(startLevel);
  Data::Hero hero;
  hero.location.level = floor;
  hero.location.transition = Data::Hero::Location::Transition{};
  hero.location.transition->level = floor - 1;  // the town (-1) above the first floor
  resources->data = Data(3);
  resources->data.StartGame(std::move(hero), 0, Data::Dungeon::LEVELS_COUNT);
  resources->data.dungeon().stage = Data::Dungeon::Stage::InProgress;
}

void LevelController::Start() {
  AcquireData();
  Data::Dungeon& dungeon = data().dungeon();
  if (dungeon.hero().location.level == Data::Hero::Location::TOWN) {
    SceneLoader::LoadTown(runtime());
    return;
  }
  time_ = dungeon.time;
  const DungeonLevelConfig* config = levelConfig();
  if (!config) return;
  if (Node* ambient = runtime().scene().FindNode(ambientLightName)) {
    if (auto* light = ambient->GetComponent<LightComponent>()) light->color = glm::vec3(config->setting.ambientColor);
  }

  JsonErrors errors;
  library_ = RoomTemplateLibrary::Load(runtime().resources(), errors);
  scenarios_ = RoomScenarioConfigs::FromLevel(*config, scenarioKinds, errors, FormatPath(levelResourcesPath, floorIndex() + 1));
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());

  std::optional<Data::Level>& stored = dungeon.level();
  if (!stored || stored->empty()) {
    if (!GenerateLevel()) return;
  }
  level_ = &*dungeon.level();

  if (LevelMiniMap* map = miniMapController()) map->Init(*level_);
  if (LevelStatistics* statistics = statisticController()) statistics->Init(dungeon.statistic);

  Data::Room* arrival = FindArrivalRoom();
  if (!arrival) {
    Log::Error("Can't found start room!");
    return;
  }
  Room* room = SpawnRoom(*arrival);
  if (!room) return;
  currentRoom_ = room;
  SpawnHero(*room);
  if (LevelStatistics* statistics = statisticController()) statistics->SetRoom(*room);
  if (LevelPlayerController* player = playerController()) {
    subscriptions_.Add(player->onQuit.Subscribe([this] {
      Save();
      SceneLoader::LoadMenu(runtime());
    }));
  }
  InitRoom(*room, *arrival);

  Data::Hero::Location& location = dungeon.hero().location;
  if (location.transition) {
    const Data::Hero::Location::Transition transition = *location.transition;
    if (transition.teleport) {
      PlaceHero(*room, transition.teleport->point, IDENTITY);
    } else if (Portal* portal = room->FindPortal(GetDestination(location.level, transition.level))) {
      PlaceHero(*room, portal->spawnPoint(), portal->node().rotation());
    } else {
      Node* hero = hero_.Get();
      PlaceHero(*room, hero ? hero->position() : room->node().position(), hero ? hero->rotation() : IDENTITY);
    }
    location.ResetTrasition();
  } else {
    PlaceHero(*room, location.position, location.rotation);
  }
  UpdateMap(*arrival);

  subscriptions_.Add(runtime().onApplicationPause.Subscribe([this](Runtime&, bool paused) {
    if (paused) Save();
  }));
  subscriptions_.Add(runtime().onApplicationQuit.Subscribe([this](Runtime&) { Save(); }));
  started_ = true;
}

bool LevelController::GenerateLevel() {
  Data::Dungeon& dungeon = data().dungeon();
  const int floor = floorIndex();
  LevelGenerationResult result =
      levelGenerator.GenerateFloor(*levelConfig(), floor, static_cast<int>(dungeon.levels.size()), runtime().random());
  if (!result.ok()) {
    Log::Error(FormatPath(levelResourcesPath, floor + 1) + ": no floor can be generated: " + result.error);
    return false;
  }
  dungeon.AddLevel(std::move(*result.level), floor);
  dungeon.hero().progress.SetMaxDungeonLevel(floor);
  return true;
}

Data::Room::Type LevelController::GetStartRoomType(int current, int from) {
  if (from == Data::Hero::Location::TOWN) return Data::Room::Type::Exit;
  if (from >= current) return Data::Room::Type::Boss;
  return Data::Room::Type::Start;
}

Destination LevelController::GetDestination(int current, int from) {
  if (from == Data::Hero::Location::TOWN) return Destination::Town;
  if (from >= current) return Destination::Down;
  return Destination::Up;
}

Data::Room* LevelController::FindArrivalRoom() {
  const Data::Hero::Location& location = data().dungeon().hero().location;
  if (!location.transition) return level_->GetRoomById(location.id);
  if (location.transition->teleport) return level_->GetRoomById(location.transition->teleport->location);
  return level_->GetRoomByType(GetStartRoomType(location.level, location.transition->level));
}

Room* LevelController::SpawnRoom(Data::Room& record) {
  const DungeonLevelConfig& config = *levelConfig();
  std::optional<std::string> name;
  if (record.type == Data::Room::Type::Exit || record.type == Data::Room::Type::Special) {
    if (config.specialRoom) name = config.specialRoom->name;
  } else {
    name = config.setting.FindRoom(record.mask, record.type, library_.DoorMaskLookup());
  }
  const RoomTemplate* roomTemplate = name ? library_.Find(*name) : nullptr;
  const RoomLook* look = roomTemplate ? library_.FindLook(roomTemplate->look) : nullptr;
  if (!roomTemplate || !look) {
    Log::Error("LevelController: no room template for room " + std::to_string(record.id) + " (mask " +
               std::to_string(record.mask) + ", template '" + name.value_or("") + "')");
    return nullptr;
  }
  if (!record.visited) {
    // A room keeps its cache from its first visit on; until then every spawn resets it.
    Data::Room::Cache cache;
    cache.scenario = config.GetScenarioIndexByType(static_cast<RoomTemplateType>(roomTemplate->type));
    record.cache = cache;
  }
  return BuildRoom(runtime().scene(), *roomTemplate, *look);
}

void LevelController::InitRoom(Room& room, Data::Room& record) {
  const int id = record.id;
  room.Init(*this, record, *levelConfig(), scenarios_, [this, id](Direction exit) { OnDoor(id, exit); },
            [this](Destination destination) { OnPortal(destination); });
}

void LevelController::SpawnHero(const Room& room) {
  Data::Hero& record = data().dungeon().hero();
  Node* hero = nullptr;
  if (LevelHeroSpawner* spawner = heroesSpawner()) {
    hero = spawner->SpawnHero(0, room.node().position(), room.node().rotation());
    if (hero) spawner->InitHero(*hero, record);
  }
  if (!hero) {
    hero = runtime().scene().CreateNode("Hero");
    hero->SetPosition(room.node().position());
    hero->SetRotation(room.node().rotation());
  }
  hero_ = hero;
  if (LevelPlayerController* player = playerController()) player->Init(*hero);
}

void LevelController::PlaceHero(Room& room, const glm::vec3& position, const glm::quat& rotation) {
  Node* hero = hero_.Get();
  if (!hero) return;
  if (Data::Room* record = room.data()) data().dungeon().hero().location.id = record->id;
  if (LevelPlayerController* player = playerController()) {
    player->InitLocation(room, position, rotation);
    return;
  }
  hero->SetPosition(position);
  hero->SetRotation(rotation);
  room.SetHero(*hero);
}

void LevelController::RemoveCurrentRoom() {
  if (Room* room = currentRoom_.Get()) {
    // Its gates leave the walkable surface before the next room's is set.
    room->node().SetActive(false);
    room->Remove();
  }
  currentRoom_ = nullptr;
}

void LevelController::UpdateMap(const Data::Room& record) {
  if (LevelMiniMap* map = miniMapController()) {
    map->UpdateMap(glm::vec3(static_cast<float>(record.coordinate.x), 0.0f, static_cast<float>(record.coordinate.y)));
  }
}

void LevelController::OnDoor(int roomId, Direction exit) {
  RemoveCurrentRoom();
  const Data::Room* from = level_->GetRoomById(roomId);
  if (!from) return;
  const std::optional<Data::Room::Coordinate> next = from->GetConnectedRoomCoordinate(exit);
  if (!next) return;
  if (Data::Room* record = level_->GetRoomByCoordinate(*next)) EnterRoom(*record, InvertDirection(exit));
}

void LevelController::EnterRoom(Data::Room& record, Direction entrySide) {
  Room* room = SpawnRoom(record);
  if (!room) return;
  currentRoom_ = room;
  if (LevelStatistics* statistics = statisticController()) statistics->SetRoom(*room);
  InitRoom(*room, record);
  Node* hero = hero_.Get();
  if (Door* door = room->FindDoor(entrySide)) {
    PlaceHero(*room, door->spawnPoint(), door->node().rotation());
  } else if (hero) {
    PlaceHero(*room, hero->position(), hero->rotation());  // not moved, but in this room now
  }
  UpdateMap(record);
}

void LevelController::OnPortal(Destination destination) {
  Data::Dungeon& dungeon = data().dungeon();
  Data::Hero::Location& location = dungeon.hero().location;
  const int floors = static_cast<int>(dungeon.levels.size());
  // Checked before the room goes: a way off the ends of the dungeon leaves the hero where it is.
  if (destination == Destination::Down && location.level + 1 >= floors) {
    Log::Warning("Last level");
    return;
  }
  if (destination == Destination::Up && location.level - 1 < 0) {
    Log::Warning("First level");
    return;
  }
  RemoveCurrentRoom();
  switch (destination) {
    case Destination::Town:
      location.MoveToTown();
      SceneLoader::LoadTown(runtime());
      return;
    case Destination::Down:
      location.MoveToLevel(location.level + 1);
      break;
    case Destination::Up:
      location.MoveToLevel(location.level - 1);
      break;
  }
  // No save here: the in-memory tree carries the hero into the next scene.
  Game::LoadScene(runtime(), levelScene);
}

std::vector<Data::Room*> LevelController::FindRooms(std::span<const Data::Room::Type> types) {
  std::vector<Data::Room*> found;
  if (!level_) return found;
  for (Data::Room& room : level_->rooms) {
    if (std::find(types.begin(), types.end(), room.type) != types.end()) found.push_back(&room);
  }
  return found;
}

void LevelController::TeleportToRoom(Data::Room& roomData) {
  RemoveCurrentRoom();
  Room* room = SpawnRoom(roomData);
  if (!room) return;
  currentRoom_ = room;
  InitRoom(*room, roomData);
  const std::vector<Door*> doors = room->GetDoors();
  if (doors.empty()) {
    Log::Warning("Door not found!");
    return;
  }
  Door* door = doors[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(doors.size())))];
  PlaceHero(*room, door->spawnPoint(), door->node().rotation());
  UpdateMap(roomData);
}

void LevelController::Complete() {
  data().dungeon().stage = Data::Dungeon::Stage::Completed;
  Save();
  SceneLoader::LoadCredits(runtime());
}

void LevelController::Save() {
  Room* room = currentRoom_.Get();
  GameResources* resources = gameResources_.Get();
  if (!room || !resources) return;
  // Until the hero writes its own state at the scenario's save, the driver keeps where it stands.
  Data::Hero::Location& location = resources->data.dungeon().hero().location;
  if (Node* hero = hero_.Get()) {
    location.position = hero->position();
    location.rotation = hero->rotation();
  }
  if (Data::Room* record = room->data()) location.id = record->id;
  if (RoomScenario* scenario = room->scenario()) scenario->Save();
  resources->Save();
  runtime().store().Flush();
}

void LevelController::FixedUpdate(float fixedDeltaTime) {
  GameResources* resources = gameResources_.Get();
  if (!resources || !started_) return;
  resources->data.dungeon().time += fixedDeltaTime;
  time_ = resources->data.dungeon().time;
}

void LevelController::OnDestroy() { subscriptions_.Clear(); }

void RegisterLevelControllerComponents(ComponentRegistry& registry) {
  registry.Register<LevelController>("LevelController");
}

}  // namespace lf
