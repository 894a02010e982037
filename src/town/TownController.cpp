// The town driver.
#include "town/TownController.h"

#include "core/data/Data.h"
#include "core/save/GameResources.h"
#include "core/scenes/Game.h"
#include "game/player/PlayerController.h"
#include "level/controller/LevelHeroSpawner.h"
#include "level/controller/LevelPlayerController.h"
#include "level/rooms/SpawnSpot.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "town/QuestMarker.h"
#include "town/Town.h"
#include "town/TownDoor.h"
#include "town/TownDungeonEntrance.h"
#include "town/TownDungeonPortal.h"
#include "town/TownMiniMapController.h"
#include "ui/dialog/UIDialogScreen.h"

namespace lf {

namespace {

// Runs the town scene from acquiring the game data to the hero's departure. Start finds the town,
// builds its walkable surface, spawns the hero, starts the town and places him, and each step
// relies on what the earlier ones stored. After that, callbacks from doors, entrances and the
// portal move him about the town or into the dungeon, while pausing and quitting lead to Save. All
// of them work on the one data tree in GameResources, and started_ holds back the clock and the
// town's saving until the set-up is done.
constexpr glm::quat IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);

// Depth first and including the root itself, so the first match in child order wins; null when
// there is none.
Node* FindDescendant(Node& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (Node* child : root.children()) {
    if (Node* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void TownController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  // The current value serves as the default, so a field left out of the config keeps it.
  townName = f.String("town", townName);
  startSpotName = f.String("startSpot", startSpotName);
  resurrectSpotName = f.String("resurrectSpot", resurrectSpotName);
}

void TownController::AcquireData() {
  GameResources* resources = GameResources::Find(runtime());
  // Resources that already exist are taken as they are, without loading, so progress held in
  // memory is not replaced by the older save. Only freshly made ones try to load.
  bool haveGame = resources != nullptr;
  if (!resources) {
    resources = GameResources::Instantiate(runtime());
    haveGame = resources->hasSavedData() && resources->Load();
  }
  gameResources_ = resources;
  // A game without heroes counts as no game, since the steps after this ask the dungeon for its
  // hero.
  if (haveGame && !resources->data.dungeon().heroes.empty()) return;
  // A new game in the town, as the menu would start it.
  Data::Hero hero;
  if (LevelHeroSpawner* spawner = runtime().Service<LevelHeroSpawner>(); !spawner || !spawner->CreateHero(0, hero)) {
    // Replaces whatever a failed CreateHero may have left in the record.
    hero = Data::Hero{};
  }
  // Set before the hero is moved into StartGame; Start would leave for the dungeon if the level
  // were not TOWN.
  hero.location.level = Data::Hero::Location::TOWN;
  hero.location.id = 0;
  hero.location.transition.reset();
  resources->data = Data(3);
  resources->data.StartGame(std::move(hero), 0, Data::Dungeon::LEVELS_COUNT);
}

SpawnSpot* TownController::FindSpot(const std::string& name) const {
  Town* t = town_.Get();
  if (!t || name.empty()) return nullptr;
  Node* node = FindDescendant(t->node(), name);
  return node ? node->GetComponent<SpawnSpot>() : nullptr;
}

void TownController::Start() {
  AcquireData();
  GameResources* resources = gameResources_.Get();
  Data::Dungeon& dungeon = resources->data.dungeon();
  // A hero whose record lies in the dungeon is sent there. started_ stays false, so the clock and
  // the town's save remain idle.
  if (dungeon.hero().location.level != Data::Hero::Location::TOWN) {
    SceneLoader::LoadDungeon(runtime());
    return;
  }
  Node* townNode = runtime().scene().FindNode(townName);
  Town* town = townNode ? townNode->GetComponent<Town>() : nullptr;
  if (!town) {
    Log::Error("TownController: no Town on a node \"" + townName + "\"");
    return;
  }
  town_ = town;
  // The town's walkable surface, built from its geometry as a room's is.
  NavMeshBuildResult built = BuildNavMesh(*townNode, "Town");
  // A failed build is logged and the town still starts.
  if (!built.ok()) Log::Error(built.error);
  if (NavigationScene* navigation = runtime().Service<NavigationScene>()) navigation->SetNavMesh(std::move(built.navMesh));
  // The hero must exist before Town::Init, and the areas must be started before PlaceHero hands
  // him to the town.
  SpawnHero();
  town->Init(dungeon.town, [this](TownDoor& destination) { OnDoor(destination); },
             [this](TownDungeonEntrance& entrance) { OnEntrance(entrance); });
  PlaceHero();
  // Asked after PlaceHero, which enables the portal for a hero who has just teleported in.
  if (dungeon.town.portal.active) {
    town->InitDungeonPortal([this] {
      // Looked up again on use, because the resources may be gone by then.
      GameResources* r = gameResources_.Get();
      if (!r) return;
      const Data::Town::Portal portal = r->data.dungeon().town.portal;
      r->data.dungeon().hero().location.TeleportToDungeon(portal.level, portal.room, portal.position);
      SceneLoader::LoadDungeon(runtime());
    });
  }
  InitMaps();
  subscriptions_.Add(runtime().onApplicationPause.Subscribe([this](Runtime&, bool paused) {
    if (paused) Save();
  }));
  subscriptions_.Add(runtime().onApplicationQuit.Subscribe([this](Runtime&) { Save(); }));
  started_ = true;
  TalkOnStart();
}

void TownController::InitMaps() {
  Node* hero = hero_.Get();
  std::vector<QuestMarker*> markers;
  runtime().scene().FindComponents(markers, true);
  // Markers are started even without a hero and then watch only their quest; the map needs one.
  for (QuestMarker* marker : markers) marker->Init(hero);
  if (TownMiniMapController* map = TownMiniMapController::Find(runtime()); map && hero) map->Init(*hero);
}

void TownController::TalkOnStart() {
  if (talkOption.empty()) return;
  const std::optional<std::string> name = runtime().settings().SceneOption(talkOption);
  if (!name) return;
  // Cleared before the lookups, so a name that matches nobody is not tried again.
  runtime().settings().sceneOptions.clear();  // asked once per run
  Node* partner = runtime().scene().FindNode(*name);
  Node* hero = hero_.Get();
  auto* screen = runtime().FindComponent<UIDialogScreen>(true);
  if (!partner || !hero || !screen) {
    Log::Error("TownController: " + talkOption + " " + *name + ": no such townsperson or no dialog screen");
    return;
  }
  // A partner at (2, 0, 3) facing (0, 0, 1) puts the hero at (2, 0, 4.6).
  const glm::vec3 front = partner->position() + partner->forward() * 1.6f;
  if (auto* player = dynamic_cast<PlayerController*>(runtime().Service<LevelPlayerController>())) {
    player->Relocate(*town_.Get(), front, hero->rotation());
  }
  // Turned after the move, since the direction depends on where the hero now stands.
  hero->LookAt(partner->position());
  if (!screen->Open(*hero, *partner, {})) Log::Error("TownController: " + *name + " has nothing to say");
}

void TownController::SpawnHero() {
  Data::Hero& record = gameResources_.Get()->data.dungeon().hero();
  Node* hero = nullptr;
  if (LevelHeroSpawner* spawner = runtime().Service<LevelHeroSpawner>()) {
    // The origin is only provisional; PlaceHero sets the real position.
    hero = spawner->SpawnHero(0, glm::vec3(0.0f), IDENTITY);
    if (hero) spawner->InitHero(*hero, record);
  }
  // Without a spawner, or when it fails, a bare node stands in so that the later steps still have
  // a hero.
  if (!hero) hero = runtime().scene().CreateNode("Hero");
  hero_ = hero;
  if (LevelPlayerController* player = runtime().Service<LevelPlayerController>()) {
    player->Init(*hero);
    subscriptions_.Add(player->onQuit.Subscribe([this] {
      // Saved before the menu scene is requested, while town and hero can still write themselves.
      Save();
      SceneLoader::LoadMenu(runtime());
    }));
  }
}

void TownController::InitLocation(const glm::vec3& position, const glm::quat& rotation) {
  Town* t = town_.Get();
  Node* hero = hero_.Get();
  if (!t || !hero) return;
  if (LevelPlayerController* player = runtime().Service<LevelPlayerController>()) {
    // The player controller does the whole move, so the lines below serve only a scene without
    // one.
    player->InitLocation(*t, position, rotation);
    return;
  }
  // Position comes before SetHero, because Town::SetHero picks the area from it.
  hero->SetPosition(position);
  hero->SetRotation(rotation);
  t->SetHero(*hero);
}

void TownController::PlaceHero() {
  Data::Dungeon& dungeon = gameResources_.Get()->data.dungeon();
  Data::Hero::Location& location = dungeon.hero().location;
  Town& t = *town_.Get();
  if (dungeon.stage == Data::Dungeon::Stage::New) {
    if (SpawnSpot* start = FindSpot(startSpotName)) {
      InitLocation(start->position(), start->rotation());
      // The game leaves the New stage only once the hero has been put on the start spot.
      dungeon.stage = Data::Dungeon::Stage::InProgress;
    } else {
      Log::Info("No start spot!");
    }
    location.ResetTrasition();
    return;
  }
  // With no transition pending, the hero returns to his recorded place in the town.
  if (!location.transition) {
    InitLocation(location.position, location.rotation);
    return;
  }
  const Data::Hero::Location::Transition transition = *location.transition;
  TownDungeonPortal* portal = t.dungeonPortal();
  // The cases run from the most specific to the least: resurrection, teleport, the entrance of the
  // level he came from, the portal, the town's own node. Arriving from level 3 in a town with no
  // entrance for level 3 therefore ends at the portal, if there is one.
  if (transition.resurrect) {
    if (SpawnSpot* spot = FindSpot(resurrectSpotName)) {
      InitLocation(spot->position(), spot->rotation());
    } else {
      Log::Info("No respawn spot!");
    }
  } else if (transition.teleport) {
    // Records where in the dungeon he came from, so that Start can arm the portal for the way
    // back.
    dungeon.town.portal.Enable(transition.level, transition.teleport->location, transition.teleport->point);
    if (portal) InitLocation(portal->spawnPoint(), portal->rotation());
  } else if (TownDungeonEntrance* entrance = t.FindEntarence(transition.level)) {
    InitLocation(entrance->spawnPoint(), entrance->rotation());
  } else if (portal) {
    InitLocation(portal->position(), portal->rotation());
  } else {
    InitLocation(t.position(), t.rotation());
  }
  // The transition has been used up and must not place him again.
  location.ResetTrasition();
}

void TownController::OnDoor(TownDoor& destination) {
  Town* t = town_.Get();
  if (!t) return;
  // Relocate belongs to PlayerController, so with another player controller, or none, the node is
  // moved directly, position first, for the same reason as in InitLocation.
  if (auto* player = dynamic_cast<PlayerController*>(runtime().Service<LevelPlayerController>())) {
    player->Relocate(*t, destination.spawnPoint(), destination.rotation());
    return;
  }
  if (Node* hero = hero_.Get()) {
    hero->SetPosition(destination.spawnPoint());
    hero->SetRotation(destination.rotation());
    t->SetHero(*hero);
  }
}

void TownController::OnEntrance(TownDungeonEntrance& entrance) {
  GameResources* resources = gameResources_.Get();
  if (!resources) return;
  // Town::Remove has already run by now, so the data tree holds the town's items when the scene
  // changes.
  resources->data.dungeon().hero().location.MoveToLevel(entrance.level);
  // No save here: the in-memory tree carries the hero into the dungeon.
  SceneLoader::LoadDungeon(runtime());
}

// Works from the inside out: town and hero write into the data tree, the resources save that tree,
// and the store is flushed last. Another order would write out stale data.
void TownController::Save() {
  GameResources* resources = gameResources_.Get();
  if (!resources) return;
  // Before started_ is set, the town may not have its items back yet, and saving it would
  // overwrite the record with an incomplete one.
  if (Town* t = town_.Get(); t && started_) {
    t->Save();
  }
  resources->Save();
  runtime().store().Flush();
}

void TownController::FixedUpdate(float fixedDeltaTime) {
  GameResources* resources = gameResources_.Get();
  // Game time stands still until the town is running.
  if (!resources || !started_) return;
  resources->data.dungeon().time += fixedDeltaTime;
}

// The subscribed callbacks capture this, so they must not outlive the controller.
void TownController::OnDestroy() { subscriptions_.Clear(); }

}  // namespace lf
