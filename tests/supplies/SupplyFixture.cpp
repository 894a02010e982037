/*
 * Lays out a small level around the shipped hero and lets a test use supplies in it as the
 * inventory would. A test first adds room records and configures a scenario, then enters a room or
 * the town, which places the hero, and after that gives, uses and waits. Entering fills in
 * whatever was left out: a default record and a universal scenario. The hero's data, the room
 * records and the lines he says are kept in the fixture, so a test reads the outcome there.
 */
#include "supplies/SupplyFixture.h"

#include <algorithm>

#include "hero/controller/HeroComponents.h"
#include "hero/controller/HeroController.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/world/WorldItems.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/scene/Node.h"
#include "presentation/effects/HitEffect.h"
#include "scenarios/kinds/ScenarioKinds.h"

namespace lf::test {

// The id is the record's index, so tests can use ids and positions in rooms alike. The returned
// reference lasts only as long as the vector does not reallocate.
Data::Room& TestFloor::AddRoom(Data::Room::Type type, bool visited) {
  const int id = static_cast<int>(rooms.size());
  Data::Room& room = rooms.emplace_back(id, Data::Room::Coordinate{id, 0});
  room.type = type;
  room.visited = visited;
  room.cache = Data::Room::Cache{};
  return room;
}

// Matches come back in record order, visited or not; sorting out visited rooms is left to the
// caller. The pointers lead into rooms itself, and an empty type list finds nothing.
std::vector<Data::Room*> TestFloor::FindRooms(std::span<const Data::Room::Type> types) {
  std::vector<Data::Room*> found;
  for (Data::Room& room : rooms) {
    if (std::find(types.begin(), types.end(), room.type) != types.end()) found.push_back(&room);
  }
  return found;
}

SupplyTest::SupplyTest(std::uint64_t seed) : runtime_(GameTestRuntime::Options{seed, nullptr, {}}) {
  heroData_.energy = 100.0f;
  heroData_.location.level = 2;
  // Room records live in a vector: the floor is laid out whole before a room is entered.
  floor_.rooms.reserve(16);
}

void SupplyTest::Configure(Room::Type type, const std::string& entry) {
  // Each call replaces the earlier entry. It has to come before EnterRoom, which passes the result
  // to the room.
  levelConfig_.scenarios = {{type, Json::parse(entry)}};
  JsonErrors errors;
  scenarios_ = RoomScenarioConfigs::FromLevel(levelConfig_, GameScenarioKinds(), errors, "Levels/Test.json");
  ASSERT_TRUE(errors.ok()) << errors.First();
}

namespace {

Node& WalkableFloor(Scene& scene, Node& parent) {
  Node* floor = scene.CreateNode("Floor", &parent);
  // The slab is 0.2 high and centred at -0.1, so its top lies at y = 0, the height at which the
  // hero is placed.
  floor->SetLocalPosition({0.0f, -0.1f, 0.0f});
  floor->SetLocalScale({12.0f, 0.2f, 12.0f});
  floor->AddComponent<NavMeshSource>();
  return *floor;
}

}  // namespace

Room& SupplyTest::EnterRoom(bool walkable) {
  if (floor_.rooms.empty()) floor_.AddRoom(Data::Room::Type::Default, false);
  if (!record_) record_ = &floor_.rooms.front();
  if (scenarios_.size() == 0) scenarios_.Add(std::make_unique<BaseRoomScenarioConfig>(Room::Type::Universal));
  // The cache starts empty, so data found in it later was written by the room's scenario.
  record_->cache = Data::Room::Cache{};
  Scene& scene = runtime_.scene();
  Node* node = scene.CreateNode("TestRoom");
  room_ = node->AddComponent<Room>();
  // Floor and spots must exist before Init, which builds the room's walking surface.
  if (walkable) WalkableFloor(scene, *node);
  for (const Spot& spot : spots) {
    Node* spotNode = scene.CreateNode("Spot", node);
    spotNode->SetLocalPosition(spot.position);
    spotNode->AddComponent<SpawnSpot>()->type = spot.type;
  }
  runtime_.Run(1);
  room_->Init(floor_, *record_, levelConfig_, scenarios_, [](Direction) {}, [](Destination) {});
  PlaceHero(*room_);
  return *room_;
}

Location& SupplyTest::EnterTown() {
  Scene& scene = runtime_.scene();
  Node* node = scene.CreateNode("TestTown");
  auto* town = node->AddComponent<Location>();
  WalkableFloor(scene, *node);
  runtime_.Run(1);
  // A room builds its own surface when it is initialised; this place is given one as the town is.
  NavMeshBuildResult built = BuildNavMesh(*node, node->name());
  EXPECT_TRUE(built.ok()) << built.error;
  runtime_.navigation().SetNavMesh(std::move(built.navMesh));
  PlaceHero(*town);
  return *town;
}

// The first call spawns the hero and subscribes to his lines. Later calls move the same hero, so a
// line is not recorded twice, and must tell the location about him themselves.
HeroController& SupplyTest::PlaceHero(Location& location) {
  const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
  if (!hero_) {
    hero_ = SpawnHero(runtime_.runtime(), heroData_, location, glm::vec3(0.0f), identity);
    EXPECT_NE(hero_, nullptr) << "the shipped hero";
    saying_ = hero_->onSay.Subscribe([this](HeroController&, const std::string& text) { said.push_back(text); });
  } else {
    hero_->InitLocation(location, glm::vec3(0.0f), identity);
    location.SetHero(hero_->node());
  }
  runtime_.runtime().EndOfFrame();
  return *hero_;
}

int SupplyTest::Give(const std::string& name) { return heroData_.inventory.AddItem(name, 0.0f, "", false); }

bool SupplyTest::Holds(int cell, const std::string& name) const {
  const auto& item = heroData_.inventory.items[static_cast<std::size_t>(cell)];
  // The free check comes first, since an empty cell has no item whose name could be read.
  return !Data::Inventory::IsFree(item) && item->name == name;
}

bool SupplyTest::Use(int cell) { return hero_->inventory().UseItem(cell); }

const ItemConfig& SupplyTest::Item(const std::string& name) {
  const ItemConfig* item = WorldItems::Find(runtime_.runtime())->sharedCatalogue()->FindItemByName(name);
  EXPECT_NE(item, nullptr) << name;
  return *item;
}

void SupplyTest::Wait(float seconds) {
  // Adding 0.5 rounds to the nearest frame: 0.5 s gives 25 frames even if the float division lands
  // just below 25.
  const int frames = static_cast<int>(seconds / STEP + 0.5f);
  runtime_.Run(frames, STEP);
}

bool SupplyTest::Logged(const LogCapture& log, std::string_view part) {
  for (const LogCapture::Line& line : log.lines()) {
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

std::vector<SupplyTest::Message> SupplyTest::Messages() {
  std::vector<HitEffect*> effects;
  runtime_.runtime().scene().FindComponents(effects);
  std::vector<Message> messages;
  for (const HitEffect* effect : effects) messages.push_back({effect->text(), effect->color()});
  return messages;
}

}  // namespace lf::test
