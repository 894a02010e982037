/*
 * Builds the world in which room scenario tests run and moves a hero through it. The constructor
 * prepares the runtime, the music recorder and the hero; Configure then reads one scenario entry,
 * and Enter or EnterTemplate builds a room and initialises it with that entry. Configure has to
 * come before entering, because the room receives the configs at Init. The room record outlives
 * the room itself, so a test can leave and enter again and find what the scenario saved. The query
 * methods look at the current room and return nothing after Leave.
 */
#include "scenarios/rooms/ScenarioFixture.h"

#include "creatures/controller/CreatureController.h"
#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "hero/stats/HeroProgressSystem.h"
#include "level/elements/Door.h"
#include "level/roomtemplates/RoomTemplateBuilder.h"
#include "level/roomtemplates/RoomTemplateLibrary.h"
#include "loot/world/Item.h"
#include "loot/world/LocationItems.h"
#include "loot/world/WorldItems.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "scenarios/base/RoomScenario.h"
#include "scenarios/kinds/ScenarioKinds.h"
#include "units/combat/UnitLayers.h"
#include "units/status/StatusEffectsController.h"

namespace lf::test {

ScenarioTest::ScenarioTest(std::uint64_t seed) : runtime_(GameTestRuntime::Options{seed, nullptr, {}}) {
  runtime_.runtime().SetService<ScenarioMusic>(&music_);
  data_ = Data::Room(4, {2, 3});
  // Configure and the tests write through the cache, so the record needs one before any room is
  // entered.
  data_.cache = Data::Room::Cache{};

  heroData_.energy = 100.0f;
  Node* heroNode = runtime_.scene().CreateNode("Hero");
  heroNode->SetLayer(HERO_LAYER);
  heroNode->AddComponent<StatusEffectsController>();
  heroNode->AddComponent<HeroView>();
  hero_ = heroNode->AddComponent<HeroController>();
  auto progress = std::make_shared<HeroProgressSystem>();
  progress->levels = {{1000, 3}, {2500, 6}};
  hero_->SetProgressSystem(progress);
  hero_->SetCatalogue(WorldItems::Find(runtime_.runtime())->sharedCatalogue());
  // Init comes last, after the progress system and the catalogue have been handed over.
  hero_->Init(heroData_);
}

// The runtime holds a pointer to music_, a member declared after runtime_ and so destroyed before
// it. Clearing the service here keeps the runtime from being torn down with a pointer to a dead
// object.
ScenarioTest::~ScenarioTest() { runtime_.runtime().SetService<ScenarioMusic>(nullptr); }

void ScenarioTest::Configure(Room::Type type, const std::string& entry) {
  levelConfig_.scenarios = {{type, Json::parse(entry)}};
  JsonErrors errors;
  scenarios_ = RoomScenarioConfigs::FromLevel(levelConfig_, GameScenarioKinds(), errors, "Levels/Test.json");
  // A failed ASSERT returns from this method only; the calling test carries on with the failure
  // recorded.
  ASSERT_TRUE(errors.ok()) << errors.First();
  // The level has a single entry, so the room's record points at index 0.
  data_.cache->scenario = 0;
}

Room& ScenarioTest::Enter(const glm::vec3& hero) {
  Scene& scene = runtime_.scene();
  Node* node = scene.CreateNode("TestRoom");
  auto* room = node->AddComponent<ScenarioTestRoom>();
  room->points = points;
  room_ = room;
  Node* floor = scene.CreateNode("Floor", node);
  // The slab is 0.2 thick and centred at -0.1, which puts its top at height 0, where the hero and
  // the spawn points stand.
  floor->SetLocalPosition({0.0f, -0.1f, 0.0f});
  floor->SetLocalScale({16.0f, 0.2f, 16.0f});
  floor->AddComponent<NavMeshSource>();
  if (withDoor) {
    Node* doorNode = scene.CreateNode("Door", node);
    // The floor is 16 long and centred on the room, so its edge lies at 16 / 2 = 8.
    doorNode->SetLocalPosition({0.0f, 0.0f, 8.0f});
    doorNode->AddComponent<Door>();
    // Runs after the Door component is added, so that the room has a door to set up.
    room_->SetupDoors();
  }
  for (const Spot& spot : spots) {
    Node* spotNode = scene.CreateNode("Spot", node);
    spotNode->SetLocalPosition(spot.position);
    spotNode->AddComponent<SpawnSpot>()->type = spot.type;
  }
  runtime_.Run(1);
  // The two empty callbacks stand where a floor driver would react to a change of room or level,
  // so using an exit in a test leads nowhere.
  room_->Init(clock_, data_, levelConfig_, scenarios_, [](Direction) {}, [](Destination) {});
  // glm::quat takes w first, so (1, 0, 0, 0) means no rotation.
  hero_->InitLocation(*room_, hero, glm::quat(1, 0, 0, 0));
  room_->SetHero(hero_->node());
  runtime_.runtime().EndOfFrame();
  return *room_;
}

Room* ScenarioTest::EnterTemplate(const std::string& name) {
  JsonErrors errors;
  const RoomTemplateLibrary library = RoomTemplateLibrary::Load(runtime_.resources(), errors);
  const RoomTemplate* found = library.Find(name);
  const RoomLook* look = found ? library.FindLook(found->look) : nullptr;
  if (!found || !look) {
    // ASSERT macros return void and cannot be used in a function that returns a pointer, so the
    // failure is recorded by hand and callers must check for null.
    ADD_FAILURE() << "no template " << name;
    return nullptr;
  }
  room_ = BuildRoom(runtime_.scene(), *found, *look);
  runtime_.Run(1);
  room_->Init(clock_, data_, levelConfig_, scenarios_, [](Direction) {}, [](Destination) {});
  const std::vector<Door*> doors = room_->GetDoors();
  // A template without doors places the hero at the room's own position.
  const glm::vec3 arrival = doors.empty() ? room_->position() : doors.front()->spawnPoint();
  hero_->InitLocation(*room_, arrival, glm::quat(1, 0, 0, 0));
  room_->SetHero(hero_->node());
  runtime_.runtime().EndOfFrame();
  return room_;
}

// The scenario is released while its room still exists, and only then is the room removed. Needs
// an entered room; data_ is kept, so entering again starts from the saved record.
void ScenarioTest::Leave() {
  if (RoomScenario* current = scenario()) current->Release();
  room_->Remove();
  room_ = nullptr;
  runtime_.runtime().EndOfFrame();
}

void ScenarioTest::Wait(float seconds) {
  // Adding 0.5 rounds to the nearest frame: 0.1 s / 0.02 s is 5 frames, and a quotient that float
  // error leaves just under 5 would otherwise be cut to 4.
  const int frames = static_cast<int>(seconds / STEP + 0.5f);
  runtime_.Run(frames, STEP);
}

RoomScenario* ScenarioTest::scenario() const { return room_ ? room_->scenario() : nullptr; }

std::vector<CreatureController*> ScenarioTest::Creatures() const {
  std::vector<CreatureController*> found;
  if (!room_) return found;
  for (UnitController* unit : room_->GetCreatures()) {
    // Units of other classes are skipped, so the result can be shorter than the room's own list.
    if (auto* creature = dynamic_cast<CreatureController*>(unit)) found.push_back(creature);
  }
  return found;
}

std::vector<Item*> ScenarioTest::Items() const {
  return room_ ? LocationItems::Of(*room_).GetItems() : std::vector<Item*>{};
}

Door* ScenarioTest::door() const { return room_ ? room_->GetDoors().empty() ? nullptr : room_->GetDoors().front() : nullptr; }

// Both ends are included: extent 2 and step 1 give -2 to 2 on each axis, 25 points. The step must
// be above zero or the loops never end.
std::vector<glm::vec3> GridPoints(float extent, float step) {
  std::vector<glm::vec3> grid;
  // The small margin keeps the last row when repeated float additions overshoot the extent
  // slightly.
  for (float x = -extent; x <= extent + 1e-3f; x += step) {
    for (float z = -extent; z <= extent + 1e-3f; z += step) grid.emplace_back(x, 0.0f, z);
  }
  return grid;
}

}  // namespace lf::test
