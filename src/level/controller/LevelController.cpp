// The floor driver of the "Level" scene.
#include "level/controller/LevelController.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "core/localization/Localizator.h"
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

// Runs one dungeon floor from scene start to the moment the hero leaves it. Start obtains the save
// tree, loads or generates the floor, builds the arrival room and places the hero; after that,
// doors and teleports swap one built room for another, and portals change the stored location and
// load a scene. The save tree is the shared state: room records, hero location and play time are
// edited in place, and level_ points into it. A room change keeps a fixed order: check the target,
// remove the old room, spawn, initialise, place the hero, update the map.
constexpr glm::quat IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);

std::string FormatPath(const std::string& pattern, int number) {
  std::string path = pattern;
  const std::string token = "{0}";
  // Only the first "{0}" is replaced: with number 3, "Levels/Level{0}" becomes "Levels/Level3". A
  // pattern without the token comes back unchanged, so every floor would then read the same path.
  if (const auto at = path.find(token); at != std::string::npos) path.replace(at, token.size(), std::to_string(number));
  return path;
}

// The floor number of a scene option, read whole: "3" is floor 3, "3abc", "2.9" and "" are none.
std::optional<int> ParseFloorNumber(const std::string& text) {
  int value = 0;
  // from_chars skips no leading blanks and reports a number too large for int through error. The
  // end check rejects trailing text. A minus sign does parse, so the range is left for AcquireData
  // to check.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string LevelController::FatalMessage(Runtime& runtime, const std::string& detail) {
  const Localizator* localizator = Localizator::Find(runtime);
  // Language 1 gets the Russian text. Any other language gets the English one, and so does a
  // failure that comes when no Localizator is found.
  if (localizator && localizator->language() == 1) {
    return "Этот этаж подземелья не может быть загружен: файлы игры повреждены или неполны. "
           "Переустановите игру; сохранённая игра не изменена.\n(" + detail + ")";
  }
  return "This dungeon floor cannot be loaded: the game's files are damaged or incomplete. "
         "Reinstall the game; your saved game has not been changed.\n(" + detail + ")";
}

void LevelController::Fatal(const std::string& detail) {
  Log::Error(detail);
  runtime().ReportFatal(FatalMessage(runtime(), detail));
}

void LevelController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  levelResourcesPath = f.String("levelResourcesPath", levelResourcesPath);
  ambientLightName = f.String("ambientLight", ambientLightName);
  levelScene = f.String("levelScene", levelScene);
  // This is a floor index counted from 0, unlike the scene option named by levelOption, which is
  // counted from 1.
  startLevel = f.IntIn("startLevel", 0, Data::Dungeon::LEVELS_COUNT - 1, startLevel);
  levelOption = f.String("levelOption", levelOption);
}

// These four services are optional and looked up anew at each call, so a caller must test the
// result for null before using it.
LevelHeroSpawner* LevelController::heroesSpawner() const { return runtime().Service<LevelHeroSpawner>(); }
LevelPlayerController* LevelController::playerController() const { return runtime().Service<LevelPlayerController>(); }
LevelMiniMap* LevelController::miniMapController() const { return runtime().Service<LevelMiniMap>(); }
LevelStatistics* LevelController::statisticController() const { return runtime().Service<LevelStatistics>(); }

// Valid only after AcquireData has set gameResources_. Take references into the tree after that
// call too, since starting a new game assigns a whole new Data.
Data& LevelController::data() {
  GameResources* resources = gameResources_.Get();
  assert(resources && "the save tree is acquired at scene start");
  return resources->data;
}

// Counted from 0, so paths and messages add 1. Without a save tree it answers 0 instead of
// asserting as data() does.
int LevelController::floorIndex() const {
  const GameResources* resources = gameResources_.Get();
  return resources ? resources->data.dungeon().hero().location.level : 0;
}

const DungeonLevelConfig* LevelController::levelConfig() {
  if (!levelConfigLoaded_) {
    // Set before the load, so a failed load is tried and reported once and later calls just return
    // nullptr. The result is kept for the life of this controller, which works because another
    // floor is reached by loading the scene again.
    levelConfigLoaded_ = true;
    const std::string path = FormatPath(levelResourcesPath, floorIndex() + 1);
    JsonErrors errors;
    Resources& resources = runtime().resources();
    levelConfig_ = resources.Load<DungeonLevelConfig>(path, errors);
    if (!levelConfig_) {
      // A floor without its configuration cannot be played: a fatal content error, not a crash.
      // A file that is there but cannot be read or used is told apart from a missing one.
      if (!resources.Exists(path)) {
        Log::Error("'" + path + "' not found");
        runtime().ReportFatal(FatalMessage(runtime(), "'" + path + "' not found"));
      } else {
        std::string detail = "'" + path + "' cannot be used";
        for (const JsonError& error : errors.all()) {
          Log::Error(error.ToString());
          // Every error goes to the log, but only the first is added to the player's message;
          // comparing addresses with front() picks it out.
          if (&error == &errors.all().front()) detail += ": " + error.ToString();
        }
        Log::Error(detail);
        runtime().ReportFatal(FatalMessage(runtime(), detail));
      }
    }
  }
  return levelConfig_.get();
}

void LevelController::AcquireData() {
  // A tree that is already alive, such as one carried over from the previous floor's scene, is
  // used as it stands, without reading the store again.
  GameResources* resources = GameResources::Find(runtime());
  std::optional<int> forcedFloor;
  if (!levelOption.empty()) {
    if (auto option = runtime().settings().SceneOption(levelOption)) {
      if (const std::optional<int> number = ParseFloorNumber(*option)) {
        // The option counts from 1 and the tree from 0: "3" gives index 2, while "0" gives -1 and
        // is dropped by the range check below.
        forcedFloor = *number - 1;
      } else {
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
    // A new tree holds a game only if there is stored data and it loads; either failure leads to a
    // new game below.
    haveGame = resources->hasSavedData() && resources->Load();
  }
  gameResources_ = resources;
  // A tree without heroes counts as no game, because everything after this point needs
  // dungeon().hero().
  haveGame = haveGame && !resources->data.dungeon().heroes.empty();
  if (haveGame && !forcedFloor) return;
  // A new game replaces the tree: the stored text is kept under a backup key first. When that copy
  // can't be made, nothing stored is written over: a playable stored game is kept (the floor
  // option is ignored); otherwise the new game runs without saving.
  if (!resources->KeepStoredCopy(forcedFloor ? "a new game started on a chosen floor" : "a new game in the dungeon")) {
    // A playable game gets this far only when a floor was forced, so keeping it costs no more than
    // ignoring that option.
    if (haveGame) {
      Log::Error("LevelController: the stored game could not be backed up; it is kept and " + levelOption +
                 " is ignored");
      return;
    }
    Log::Error("LevelController: the stored game could not be backed up; this game is not saved");
    // Save() reads this flag and stops before it writes to the store.
    savingBlocked_ = true;
  }
  // A game started inside the dungeon: the hero arrives as from the floor above.
  const int floor = forcedFloor.value_or(startLevel);
  Data::Hero hero;
  // When CreateHero fails, the hero is reset to a default one, so nothing it may have filled in
  // halfway is kept.
  if (LevelHeroSpawner* spawner = heroesSpawner(); !spawner || !spawner->CreateHero(floor, hero)) hero = Data::Hero{};
  hero.location.level = floor;
  hero.location.transition = Data::Hero::Location::Transition{};
  // Start and FindArrivalRoom read this to choose the room and portal. Floor 0 gets -1, the town,
  // and so the Exit room; floor 2 gets 1, and so the Start room and the portal up.
  hero.location.transition->level = floor - 1;  // the town (-1) above the first floor
  resources->data = Data(3);
  resources->data.StartGame(std::move(hero), 0, Data::Dungeon::LEVELS_COUNT);
  resources->data.dungeon().stage = Data::Dungeon::Stage::InProgress;
}

void LevelController::Start() {
  // Must come first: it may replace the whole tree, and the reference taken on the next line has
  // to point into the final one.
  AcquireData();
  Data::Dungeon& dungeon = data().dungeon();
  // A hero stored in the town has no floor to load. Returning here leaves started_ false, so no
  // play time is counted while the town scene loads.
  if (dungeon.hero().location.level == Data::Hero::Location::TOWN) {
    SceneLoader::LoadTown(runtime());
    return;
  }
  // Gives time() the stored play time before the first fixed step has run.
  time_ = dungeon.time;
  const DungeonLevelConfig* config = levelConfig();
  // levelConfig() has already reported the failure to the player, so nothing more is said here.
  if (!config) return;
  if (Node* ambient = runtime().scene().FindNode(ambientLightName)) {
    if (auto* light = ambient->GetComponent<LightComponent>()) light->color = glm::vec3(config->setting.ambientColor);
  }

  JsonErrors errors;
  library_ = RoomTemplateLibrary::Load(runtime().resources(), errors);
  scenarios_ = RoomScenarioConfigs::FromLevel(*config, scenarioKinds, errors, FormatPath(levelResourcesPath, floorIndex() + 1));
  // Errors in templates or scenarios are only logged at this point. A template that is really
  // needed but missing shows up later, when FindTemplate fails for its room.
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());

  std::optional<Data::Level>& stored = dungeon.level();
  // Only a floor without stored rooms is generated; one visited before keeps its layout and the
  // state of its rooms.
  if (!stored || stored->empty()) {
    if (!GenerateLevel()) return;
  }
  // Taken after generation, because AddLevel may have just filled this optional. The pointer leads
  // into the save tree, so changes to a room record through it are changes to the saved game.
  level_ = &*dungeon.level();

  // The map and the statistics are set up before the first SetRoom and UpdateMap calls further
  // down.
  if (LevelMiniMap* map = miniMapController()) map->Init(*level_);
  if (LevelStatistics* statistics = statisticController()) statistics->Init(dungeon.statistic);

  Data::Room* arrival = FindArrivalRoom();
  if (!arrival) {
    Log::Error("Can't found start room!");
    return;
  }
  Room* room = SpawnRoom(*arrival);
  if (!room) {
    Fatal(FormatPath(levelResourcesPath, floorIndex() + 1) + ": the arrival room " + std::to_string(arrival->id) +
          " cannot be built");
    return;
  }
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
  // A pending transition means the hero has just arrived: at a teleport's point, or at the portal
  // facing the floor it came from. Without one, the game resumes at the stored position.
  // FindArrivalRoom has run by now and may have added a transition itself.
  if (location.transition) {
    const Data::Hero::Location::Transition transition = *location.transition;
    if (transition.teleport) {
      PlaceHero(*room, transition.teleport->point, IDENTITY);
    } else if (Portal* portal = room->FindPortal(GetDestination(location.level, transition.level))) {
      PlaceHero(*room, portal->spawnPoint(), portal->node().rotation());
    } else {
      // Without a matching portal the hero stays where SpawnHero put it. The call is still needed,
      // since it records the room and hands the hero to it.
      Node* hero = hero_.Get();
      PlaceHero(*room, hero ? hero->position() : room->node().position(), hero ? hero->rotation() : IDENTITY);
    }
    // Dropped only after the hero is placed, since the branches above read it. A save made from
    // now on resumes at the stored position instead of repeating the arrival.
    location.ResetTrasition();
  } else {
    PlaceHero(*room, location.position, location.rotation);
  }
  UpdateMap(*arrival);

  subscriptions_.Add(runtime().onApplicationPause.Subscribe([this](Runtime&, bool paused) {
    if (paused) Save();
  }));
  subscriptions_.Add(runtime().onApplicationQuit.Subscribe([this](Runtime&) { Save(); }));
  // Set last, so that every early return above leaves it false and FixedUpdate counts no time for
  // a floor that did not start.
  started_ = true;
}

bool LevelController::GenerateLevel() {
  Data::Dungeon& dungeon = data().dungeon();
  const int floor = floorIndex();
  // levelConfig() is dereferenced unchecked: Start calls this only after it has found a
  // configuration.
  LevelGenerationResult result =
      levelGenerator.GenerateFloor(*levelConfig(), floor, static_cast<int>(dungeon.levels.size()), runtime().random());
  if (!result.ok()) {
    Fatal(FormatPath(levelResourcesPath, floor + 1) + ": no floor can be generated: " + result.error);
    return false;
  }
  dungeon.AddLevel(std::move(*result.level), floor);
  dungeon.hero().progress.SetMaxDungeonLevel(floor);
  return true;
}

Data::Room::Type LevelController::GetStartRoomType(int current, int from) {
  // The town is tested first because its -1 is below every floor and would otherwise give Start.
  // For floor 2, coming from 3 gives Boss and coming from 1 gives Start.
  if (from == Data::Hero::Location::TOWN) return Data::Room::Type::Exit;
  if (from >= current) return Data::Room::Type::Boss;
  return Data::Room::Type::Start;
}

// Splits the cases exactly as GetStartRoomType does. The two must stay in step, because the portal
// named here is looked for in the room chosen there.
Destination LevelController::GetDestination(int current, int from) {
  if (from == Data::Hero::Location::TOWN) return Destination::Town;
  if (from >= current) return Destination::Down;
  return Destination::Up;
}

Data::Room* LevelController::FindArrivalRoom() {
  Data::Hero::Location& location = data().dungeon().hero().location;
  // A walk between floors names no room, so the room is found by type. A teleport or a resumed
  // game carries a room id instead.
  if (location.transition && !location.transition->teleport) {
    return level_->GetRoomByType(GetStartRoomType(location.level, location.transition->level));
  }
  const int id = location.transition ? location.transition->teleport->location : location.id;
  if (Data::Room* room = level_->GetRoomById(id)) return room;
  // A stored room that is not on this floor: the hero arrives as on a first entry, from the floor
  // above (from the town on the first floor), and is placed at that room's portal.
  Data::Hero::Location::Transition arrival;
  arrival.level = location.level - 1;
  Data::Room* room = level_->GetRoomByType(GetStartRoomType(location.level, arrival.level));
  if (!room) return nullptr;
  Log::Info("LevelController: room " + std::to_string(id) + " is not on floor " + std::to_string(location.level + 1) +
            "; the hero arrives in room " + std::to_string(room->id));
  // Replaces any teleport as well, so Start takes the portal branch and does not use a point or
  // position that belonged to the room that was not found.
  location.transition = arrival;
  return room;
}

// Also serves as the test of whether a room can be built: callers that only want that answer pass
// nullptr for look.
const RoomTemplate* LevelController::FindTemplate(const Data::Room& record, const RoomLook** look) {
  const DungeonLevelConfig* config = levelConfig();
  if (!config) return nullptr;
  std::optional<std::string> name;
  // Exit and Special rooms share the one special room of the configuration. Other rooms are chosen
  // by their door mask and type from the floor's setting.
  if (record.type == Data::Room::Type::Exit || record.type == Data::Room::Type::Special) {
    if (config->specialRoom) name = config->specialRoom->name;
  } else {
    name = config->setting.FindRoom(record.mask, record.type, library_.DoorMaskLookup());
  }
  const RoomTemplate* roomTemplate = name ? library_.Find(*name) : nullptr;
  // A template whose look is missing counts as no template, since SpawnRoom needs both.
  const RoomLook* found = roomTemplate ? library_.FindLook(roomTemplate->look) : nullptr;
  if (!roomTemplate || !found) {
    Log::Error("LevelController: no room template for room " + std::to_string(record.id) + " (mask " +
               std::to_string(record.mask) + ", template '" + name.value_or("") + "')");
    return nullptr;
  }
  if (look) *look = found;
  return roomTemplate;
}

Room* LevelController::SpawnRoom(Data::Room& record) {
  const RoomLook* look = nullptr;
  const RoomTemplate* roomTemplate = FindTemplate(record, &look);
  if (!roomTemplate) return nullptr;
  // Needs no null check: FindTemplate has already returned nothing if there is no configuration.
  const DungeonLevelConfig& config = *levelConfig();
  if (!record.visited) {
    // A room keeps its cache from its first visit on; until then every spawn resets it.
    Data::Room::Cache cache;
    cache.scenario = config.GetScenarioIndexByType(roomTemplate->type);
    record.cache = cache;
  }
  return BuildRoom(runtime().scene(), *roomTemplate, *look);
}

void LevelController::InitRoom(Room& room, Data::Room& record) {
  // The callbacks keep the id, not the record, and look the record up again each time a door is
  // used.
  const int id = record.id;
  // Checked before the scenario is released and the room goes: a way that leads nowhere leaves
  // the hero where it is, and the door or portal usable.
  room.doorGuard = [this, id](Direction exit) { return FindDoorTarget(id, exit) != nullptr; };
  room.portalGuard = [this](Destination destination) { return CanLeaveTo(destination); };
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
  // With no spawner, or when it yields no hero, a bare node takes its place, so the rest of the
  // controller can still move and save a hero.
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
  // Keeps the stored room id in step with the room the hero stands in. Each caller runs InitRoom
  // on the room first.
  if (Data::Room* record = room.data()) data().dungeon().hero().location.id = record->id;
  if (LevelPlayerController* player = playerController()) {
    // With a player controller, placing the hero is left to it entirely; the direct placement
    // below is for scenes that have none.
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
  // Until the next room is set, Save() finds no current room and returns, so a half-finished room
  // change is not written.
  currentRoom_ = nullptr;
}

void LevelController::UpdateMap(const Data::Room& record) {
  if (LevelMiniMap* map = miniMapController()) {
    // The grid's y goes to the z axis: a room at (2, 5) is passed as (2, 0, 5).
    map->UpdateMap(glm::vec3(static_cast<float>(record.coordinate.x), 0.0f, static_cast<float>(record.coordinate.y)));
  }
}

// Finds the room behind a door: the record by id, the neighbouring coordinate on that side, the
// record at that coordinate, then a template to build it from. Any gap gives nullptr. It changes
// nothing, so the door guard can ask before OnDoor does.
Data::Room* LevelController::FindDoorTarget(int roomId, Direction exit) {
  if (!level_) return nullptr;
  const Data::Room* from = level_->GetRoomById(roomId);
  if (!from) {
    Log::Error("LevelController: room " + std::to_string(roomId) + " is not on this floor");
    return nullptr;
  }
  const std::optional<Data::Room::Coordinate> next = from->GetConnectedRoomCoordinate(exit);
  if (!next) {
    Log::Error("LevelController: room " + std::to_string(roomId) + " has no connection " +
               std::string(DirectionName(exit)));
    return nullptr;
  }
  Data::Room* record = level_->GetRoomByCoordinate(*next);
  if (!record) {
    Log::Error("LevelController: no room at [" + std::to_string(next->x) + "," + std::to_string(next->y) + "] behind the " + std::string(DirectionName(exit)) +
               " door of room " + std::to_string(roomId));
    return nullptr;
  }
  if (!FindTemplate(*record, nullptr)) return nullptr;
  return record;
}

bool LevelController::OnDoor(int roomId, Direction exit) {
  // The target is checked while the hero is still in its room: a door to nowhere keeps it there.
  Data::Room* record = FindDoorTarget(roomId, exit);
  if (!record) return false;
  RemoveCurrentRoom();
  // The hero enters from the side opposite the one it left by, so it appears at the door leading
  // back.
  EnterRoom(*record, InvertDirection(exit));
  return true;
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

bool LevelController::CanLeaveTo(Destination destination) {
  const Data::Dungeon& dungeon = data().dungeon();
  const int floor = dungeon.hero().location.level;
  const int floors = static_cast<int>(dungeon.levels.size());
  // With 15 entries in levels, the last floor is index 14: 14 + 1 >= 15, so the way down is
  // refused. The town passes both tests and is open from any floor.
  if (destination == Destination::Down && floor + 1 >= floors) {
    Log::Warning("Last level");
    return false;
  }
  if (destination == Destination::Up && floor - 1 < 0) {
    Log::Warning("First level");
    return false;
  }
  return true;
}

bool LevelController::OnPortal(Destination destination) {
  // Checked before the room goes: a way off the ends of the dungeon leaves the hero where it is.
  if (!CanLeaveTo(destination)) return false;
  Data::Hero::Location& location = data().dungeon().hero().location;
  RemoveCurrentRoom();
  switch (destination) {
    case Destination::Town:
      location.MoveToTown();
      SceneLoader::LoadTown(runtime());
      return true;
    case Destination::Down:
      // The location has to change before the scene is loaded, because the next Start reads its
      // floor and transition from the tree. Going down raises the index.
      location.MoveToLevel(location.level + 1);
      break;
    case Destination::Up:
      location.MoveToLevel(location.level - 1);
      break;
  }
  // No save here: the in-memory tree carries the hero into the next scene.
  Game::LoadScene(runtime(), levelScene);
  return true;
}

// The pointers lead into level_->rooms, in that order, and hold only while that list is not
// changed. Before the floor is ready the result is empty.
std::vector<Data::Room*> LevelController::FindRooms(std::span<const Data::Room::Type> types) {
  std::vector<Data::Room*> found;
  if (!level_) return found;
  for (Data::Room& room : level_->rooms) {
    if (std::find(types.begin(), types.end(), room.type) != types.end()) found.push_back(&room);
  }
  return found;
}

void LevelController::TeleportToRoom(Data::Room& roomData) {
  // A target that can't be built leaves the hero in the room it is in.
  if (!FindTemplate(roomData, nullptr)) return;
  if (Room* left = currentRoom_.Get()) {
    // The room left writes its state, as it does when it is left through a door.
    if (RoomScenario* scenario = left->scenario()) scenario->Release();
  }
  RemoveCurrentRoom();
  Room* room = SpawnRoom(roomData);
  if (!room) return;
  currentRoom_ = room;
  // Counted like a room entered through a door.
  if (LevelStatistics* statistics = statisticController()) statistics->SetRoom(*room);
  InitRoom(*room, roomData);
  const std::vector<Door*> doors = room->GetDoors();
  if (doors.empty()) {
    // The hero still arrives (the room is visited and its scenario set up), at the room's origin.
    Log::Warning("Door not found!");
    PlaceHero(*room, room->node().position(), room->node().rotation());
  } else {
    // Relies on Range leaving out its upper bound: with 3 doors it must give 0, 1 or 2.
    Door* door = doors[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(doors.size())))];
    PlaceHero(*room, door->spawnPoint(), door->node().rotation());
  }
  UpdateMap(roomData);
}

void LevelController::Complete() {
  // Set before Save(), so the stored game already says that the dungeon is completed.
  data().dungeon().stage = Data::Dungeon::Stage::Completed;
  Save();
  SceneLoader::LoadCredits(runtime());
}

void LevelController::Save() {
  Room* room = currentRoom_.Get();
  GameResources* resources = gameResources_.Get();
  // Without a room or a tree there is nothing consistent to store, as between two rooms or after a
  // start that stopped early.
  if (!room || !resources) return;
  // Until the hero writes its own state at the scenario's save, the driver keeps where it stands.
  Data::Hero::Location& location = resources->data.dungeon().hero().location;
  if (Node* hero = hero_.Get()) {
    // Start reads this position and rotation back when a game resumes without a transition.
    location.position = hero->position();
    location.rotation = hero->rotation();
  }
  if (Data::Room* record = room->data()) location.id = record->id;
  // The scenario writes its state into the tree, so it must come before the tree goes to the
  // store.
  if (RoomScenario* scenario = room->scenario()) scenario->Save();
  // Tested only here, so the tree in memory is still brought up to date and can carry the hero to
  // other floors; just the store is left alone.
  if (savingBlocked_) {
    Log::Error("LevelController: not saved (the stored game could not be backed up)");
    return;
  }
  resources->Save();
  runtime().store().Flush();
}

void LevelController::FixedUpdate(float fixedDeltaTime) {
  GameResources* resources = gameResources_.Get();
  if (!resources || !started_) return;
  // The tree holds the play time and time_ is a copy for time(), so the count goes on across
  // floors and saves.
  resources->data.dungeon().time += fixedDeltaTime;
  time_ = resources->data.dungeon().time;
}

// The handlers capture this, so they must be gone before the controller is.
void LevelController::OnDestroy() { subscriptions_.Clear(); }

void RegisterLevelControllerComponents(ComponentRegistry& registry) {
  registry.Register<LevelController>("LevelController");
}

}  // namespace lf
