/*
 * Builds and takes down the world that creature tests run in: JSON content, a runtime with its
 * scenes and audio, a room with a walkable floor, and a hero with a target to strike. The
 * constructor writes the content before it sets up the world, so the files exist by the time they
 * are looked up. Tests then write creature templates as files, spawn them through CreatureSpawn
 * and advance the runtime and audio together with Run. In shipped mode the game's own content and
 * item catalogue take the place of the test ones.
 */
#include "creatures/CreatureFixture.h"

#include <filesystem>
#include <fstream>

#include "app/RegisterComponents.h"
#include "creatures/controller/CreatureSpawn.h"
#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "hero/stats/HeroProgressSystem.h"
#include "items/catalogue/ItemsConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/world/WorldItems.h"
#include "platform/colliders/ColliderComponent.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "units/combat/UnitLayers.h"
#include "units/status/StatusEffectsController.h"

namespace lf::test {
namespace {

// The contract's creature animator, cut down: one state per hook the code relies on.
constexpr const char* ANIMATOR = R"({
  "parameters": [
    {"name": "Hit", "type": "trigger"}, {"name": "Die", "type": "trigger"}, {"name": "Attack", "type": "trigger"},
    {"name": "Cast", "type": "trigger"}, {"name": "Emotion", "type": "trigger"}, {"name": "Appear", "type": "trigger"},
    {"name": "Run", "type": "bool"}, {"name": "Stun", "type": "bool"}, {"name": "LongAttack", "type": "bool"},
    {"name": "Defend", "type": "bool"}, {"name": "Fly", "type": "bool"},
    {"name": "AttackType", "type": "float"}, {"name": "Speed", "type": "float"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "duration": 1, "loop": true},
    {"name": "Walk", "duration": 1, "loop": true},
    {"name": "Attack", "duration": 0.5, "tags": ["Attack"], "events": [{"time": 0.6, "function": "OnHit"}]},
    {"name": "Attack2", "duration": 0.5, "tags": ["Attack"], "events": [{"time": 0.6, "function": "OnHit"}]},
    {"name": "Long", "duration": 0.5, "loop": true, "tags": ["Attack"],
     "events": [{"time": 0, "function": "OnLongAttack", "argument": 1}, {"time": 0.5, "function": "OnHit"}]},
    {"name": "Hit", "duration": 0.2, "tags": ["Hit"]},
    {"name": "Cast", "duration": 0.5, "tags": ["Cast"], "events": [{"time": 0.5, "function": "OnCast"}]},
    {"name": "Emotion", "duration": 0.5, "tags": ["Emotion"], "events": [{"time": 0.3, "function": "OnEmotion"}]},
    {"name": "Appear", "duration": 0.3},
    {"name": "Dead", "duration": 1}],
  "transitions": [
    {"from": "*", "to": "Dead", "conditions": [{"parameter": "Die"}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "greater": 0.05}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.05}]},
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}, {"parameter": "AttackType", "equals": 0}]},
    {"from": "Walk", "to": "Attack", "conditions": [{"parameter": "Attack"}, {"parameter": "AttackType", "equals": 0}]},
    {"from": "Idle", "to": "Attack2", "conditions": [{"parameter": "Attack"}, {"parameter": "AttackType", "equals": 1}]},
    {"from": "Walk", "to": "Attack2", "conditions": [{"parameter": "Attack"}, {"parameter": "AttackType", "equals": 1}]},
    {"from": "Idle", "to": "Long", "conditions": [{"parameter": "LongAttack", "is": true}]},
    {"from": "Walk", "to": "Long", "conditions": [{"parameter": "LongAttack", "is": true}]},
    {"from": "Long", "to": "Idle", "conditions": [{"parameter": "LongAttack", "is": false}]},
    {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "Hit"}]},
    {"from": "Walk", "to": "Hit", "conditions": [{"parameter": "Hit"}]},
    {"from": "Idle", "to": "Cast", "conditions": [{"parameter": "Cast"}]},
    {"from": "Walk", "to": "Cast", "conditions": [{"parameter": "Cast"}]},
    {"from": "Idle", "to": "Emotion", "conditions": [{"parameter": "Emotion"}]},
    {"from": "Walk", "to": "Emotion", "conditions": [{"parameter": "Emotion"}]},
    {"from": "Idle", "to": "Appear", "conditions": [{"parameter": "Appear"}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1},
    {"from": "Attack2", "to": "Idle", "exitTime": 1},
    {"from": "Hit", "to": "Idle", "exitTime": 1},
    {"from": "Cast", "to": "Idle", "exitTime": 1},
    {"from": "Emotion", "to": "Idle", "exitTime": 1},
    {"from": "Appear", "to": "Idle", "exitTime": 1}]
})";

// The tests' expected numbers come from here. TestBeast's 100 health lets damage read as a
// percentage, and a loot chance of 1 with a single possible item leaves nothing to luck. TestMiser
// differs in its tiny loot range, which has no room for three items. The balance path has no
// extension; WriteTestContent writes it as creatures/Balance.json.
constexpr const char* ENEMIES = R"({
  "items": [
    {"id": "TestBeast", "health": 100, "speed": 2, "damage": 10, "exp": 7,
     "loot": {"range": 1.0, "count": 3, "chance": 1, "items": [{"item": "TestCoin", "weight": 1}]}},
    {"id": "TestPauper", "health": 50, "speed": 2, "damage": 4, "exp": 0},
    {"id": "TestMiser", "health": 50, "speed": 2, "damage": 4, "exp": 1,
     "loot": {"range": 0.05, "count": 3, "chance": 1, "items": [{"item": "TestCoin", "weight": 1}]}},
    {"id": "TestBoss", "health": 100, "speed": 1, "damage": 20, "exp": 50}],
  "creaturesConfigData": "creatures/Balance"
})";

// Used twice: written out as items/Items.json and parsed directly in SetUpWorld, so both hold the
// same items.
constexpr const char* CATALOGUE = R"({
  "qualityConfigs": [{"quality": "White", "color": "#ffffff"}],
  "elements": [{"name": "TestSword", "kind": "Weapon", "id": "testsword", "price": 10, "weaponType": "OneHanded",
                "damage": 5, "speed": 1, "durability": 10}],
  "itemsSets": []
})";

}  // namespace

// resources_ takes its folder from content_, which works because content_ is declared before it in
// the class; members are initialised in declaration order.
CreatureTest::CreatureTest(std::uint64_t seed, bool shipped) : resources_(shipped ? ContentDir() : content_.path()) {
  if (!shipped) WriteTestContent();
  SetUpWorld(seed, shipped);
}

void CreatureTest::WriteTestContent() {
  std::filesystem::create_directories(content_.path() / "scenes");
  // WriteCreature's Animator refers to this file as animators/TestCreature, so the two names must
  // change together.
  Write("animators/TestCreature.json", ANIMATOR);
  Write("creatures/Enemies.json", ENEMIES);
  Write("items/Items.json", CATALOGUE);
  // Repeats TestBeast's health, speed, damage and experience from ENEMIES; keep the two in step.
  Write("creatures/Balance.json", R"({"elements": [{"id": "TestBeast", "hp": 100, "spd": 2, "at": 10, "exp": 7, "drop": 1}]})");
  Write("templates/TestCoin.json", R"({"name": "TestCoin", "components": [{"type": "Coin", "amount": {"min": 1, "max": 1}}]})");
  Write("templates/TestShot.json", R"({"name": "TestShot", "components": [{"type": "TestShot"}]})");
  // The bar's "view" names the child node that carries the TestBar, which is how tests reach the
  // recorded progress and visibility.
  Write("templates/TestHealthBar.json", R"({"name": "TestHealthBar", "components": [{"type": "CreatureHealthBar", "view": "Bar"}],
    "children": [{"name": "Bar", "components": [{"type": "TestBar"}]}]})");
  Write("templates/TestPuff.json", R"({"name": "TestPuff", "components": [{"type": "AutoRemoveEffect", "delay": 0.5}]})");
}

// The order matters: component types first, then the runtime, the scenes built on it, the room,
// the item catalogue, and last the hero, who needs both the room and the catalogue.
void CreatureTest::SetUpWorld(std::uint64_t seed, bool shipped) {

  RegisterGameComponents(registry_);
  // The tests' own components are registered by name too, so that templates can list them like the
  // game's.
  registry_.Register<TestTarget>("TestTarget");
  registry_.Register<TestShot>("TestShot");
  registry_.Register<TestBar>("TestBar");
  registry_.Register<TestProbeAction>("TestProbeAction");
  auto device = std::make_unique<SilentAudio>();
  // Taken before the move, as `device` is empty afterwards. AudioService owns the device, so this
  // pointer is valid only as long as audio_ lives.
  silent_ = device.get();
  audio_ = std::make_unique<AudioService>(std::move(device));
  runtime_ = std::make_unique<Runtime>(store_, resources_, registry_, seed);
  physics_ = std::make_unique<PhysicsScene>(*runtime_);
  navigation_ = std::make_unique<NavigationScene>(*runtime_);
  render_ = std::make_unique<RenderScene>(*runtime_, renderer_);
  // The runtime is handed a plain pointer while the fixture keeps ownership, so audio_ has to
  // outlive runtime_.
  runtime_->SetService<AudioService>(audio_.get());
  // The list is static and shared by all tests in the process; without this, launches from an
  // earlier test would be counted in the next.
  TestShot::launches.clear();

  Node* node = runtime_->scene().CreateNode("TestRoom");
  room_ = node->AddComponent<TestRoom>();
  Node* floor = runtime_->scene().CreateNode("Floor", node);
  // A slab 0.2 thick with its centre at -0.1 has its top at exactly y = 0, the height at which
  // creatures and the hero are placed.
  floor->SetLocalPosition({0.0f, -0.1f, 0.0f});
  floor->SetLocalScale({16.0f, 0.2f, 16.0f});
  floor->AddComponent<NavMeshSource>();
  roomData_ = Data::Room(4, {2, 3});
  roomData_.cache = Data::Room::Cache{};
  scenarios_.Add(std::make_unique<BaseRoomScenarioConfig>(Room::Type::Universal));
  Run(1);
  // Both callbacks do nothing, so requests to leave the room have no effect in these tests.
  room_->Init(dungeon_, roomData_, levelConfig_, scenarios_, [](Direction) {}, [](Destination) {});

  // Either way catalogue_ is the same object that WorldItems holds, and the hero is given it
  // below, so world and hero agree on the items.
  if (shipped) {
    catalogue_ = WorldItems::Find(*runtime_)->sharedCatalogue();
  } else {
    JsonErrors errors;
    const Json json = Json::parse(CATALOGUE);
    auto config = std::make_shared<const ItemsConfig>(ItemsConfig::Read(JsonReader(json, errors, "test")));
    // Reading gathers its problems in `errors`, so a mistake in CATALOGUE shows up here and not as
    // an odd failure in a later test.
    EXPECT_TRUE(errors.ok()) << errors.First();
    catalogue_ = std::make_shared<const ItemsResources>(config);
    WorldItems::Find(*runtime_)->SetCatalogue(catalogue_);
  }

  heroData_.energy = 100.0f;
  Node* heroNode = runtime_->scene().CreateNode("Hero");
  heroNode->SetLayer(HERO_LAYER);
  heroNode->AddComponent<StatusEffectsController>();
  heroNode->AddComponent<HeroView>();
  heroMovement_ = heroNode->AddComponent<TestMovement>();
  hero_ = heroNode->AddComponent<HeroController>();
  auto progress = std::make_shared<HeroProgressSystem>();
  progress->levels = {{1000, 3}, {2500, 6}};
  hero_->SetProgressSystem(progress);
  hero_->SetCatalogue(catalogue_);
  hero_->Init(heroData_);
  // The hero starts 5 m along +z. A creature spawned at the origin with the default facing looks
  // straight at it.
  hero_->InitLocation(*room_, glm::vec3(0.0f, 0.0f, 5.0f), glm::quat(1, 0, 0, 0));
  room_->SetHero(*heroNode);
  // The blows for the hero land on this target, which stands with it.
  Node* targetNode = runtime_->scene().CreateNode("Target", heroNode);
  targetNode->SetLayer(HERO_LAYER);
  auto* box = targetNode->AddComponent<BoxCollider>();
  box->size = glm::vec3(0.6f, 1.8f, 0.6f);
  // Half the height of 1.8, so the box stands on the ground and reaches from 0 to 1.8 above the
  // node.
  box->center = glm::vec3(0.0f, 0.9f, 0.0f);
  target_ = targetNode->AddComponent<TestTarget>();
  Run(1);
}

// Shutdown runs while the scenes still exist. They are then released in reverse order of creation
// and before the runtime, to which they were given a reference. The audio service, registry, store
// and resources are members destroyed after this body, so they outlast the runtime that uses them.
CreatureTest::~CreatureTest() {
  runtime_->Shutdown();
  render_.reset();
  navigation_.reset();
  physics_.reset();
  runtime_.reset();
}

void CreatureTest::Write(const std::string& relative, const std::string& text) {
  const std::filesystem::path path = content_.path() / relative;
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the text is on disk when
  // Write returns. An existing file is replaced.
  std::ofstream(path) << text;
}

// Joins the pieces as plain text, with no check of the JSON. `behaviour` and `controller` are set
// between commas that are always written, so neither may be empty; `actions` may be, as it fills
// an array of its own.
void CreatureTest::WriteCreature(const std::string& name, const std::string& behaviour, const std::string& actions,
                                 const std::string& controller, bool staticMovement) {
  // Either one component that stays in place or a nav agent with the movement that goes with it.
  // Neither fragment ends in a comma, since the text that follows supplies it.
  const std::string movement = staticMovement
      ? R"({"type": "StaticMovement", "angularSpeed": 360})"
      : R"({"type": "NavAgent", "radius": 0.4, "height": 1.6, "speed": 2, "acceleration": 20},
          {"type": "AgentMovement", "angularSpeed": 360})";
  Write("templates/" + name + ".json", R"({"name": ")" + name + R"(", "layer": 11, "components": [)" + movement + R"(,
      {"type": "Animator", "controller": "animators/TestCreature"},
      {"type": "CapsuleCollider", "center": {"x": 0, "y": 0.8, "z": 0}, "radius": 0.4, "height": 1.6},
      {"type": "CreatureView", "meshRenderer": "Model"},
      )" + behaviour + R"(,
      {"type": "CreatureController", )" + controller + R"(}],
    "children": [
      {"name": "Model", "components": [{"type": "MeshRenderer", "mesh": "box"}]},
      {"name": "FirePoint", "position": {"x": 0, "y": 1, "z": 0.5}},
      {"name": "Actions", "children": [)" + actions + R"(]}]})");
}

CreatureController* CreatureTest::Spawn(const std::string& name, const glm::vec3& position, const glm::vec3& facing) {
  // Height is dropped so the creature stays upright. `facing` needs a horizontal part: straight up
  // would leave a zero vector, which cannot be normalised.
  glm::vec3 f = glm::normalize(glm::vec3(facing.x, 0.0f, facing.z));
  // quatLookAtRH turns the local -z axis towards the given direction, while forward here is +z,
  // hence the minus sign. The default facing (0, 0, 1) gives the identity rotation.
  const glm::quat rotation = glm::quatLookAtRH(-f, glm::vec3(0, 1, 0));
  CreatureController* creature = CreatureSpawn::Spawn(*room_, name, position, rotation, false);
  // Finishes the frame's pending work before the creature is handed back, without advancing time
  // as Run would.
  runtime_->EndOfFrame();
  return creature;
}

// `dt` is in seconds for each frame, so 30 frames at the default step are half a second. Audio is
// updated after the runtime with the same step, which keeps the two clocks together.
void CreatureTest::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    runtime_->Frame(dt);
    audio_->Update(dt);
  }
}

void CreatureTest::PlaceHero(const glm::vec3& position) {
  // The rotation is set back to identity on each call, whatever way the hero was facing before.
  hero_->Relocate(position, glm::quat(1, 0, 0, 0));
}

}  // namespace lf::test
