// A creature's world for the tests: the game's runtime over a content folder of the tests' own
// (a creature animator, an enemy catalogue, templates written per test), a 16 × 16 m room on a
// walkable floor with a hero (whose movement records its pushes), a blow-recording target that stands with the hero, a projectile that
// records its launches and a health bar that records what it shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creatures/actions/CreatureAction.h"
#include "creatures/controller/CreatureController.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudio.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/render/NullRenderer.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "presentation/bars/ProgressBar.h"
#include "core/data/Data.h"
#include "generation/level/DungeonLevelConfig.h"
#include "level/rooms/DungeonDataProvider.h"
#include "level/rooms/Room.h"
#include "scenarios/base/RoomScenarioConfig.h"
#include "support/TestSupport.h"
#include "units/combat/Hittable.h"
#include "units/movement/Movement.h"
#include "units/projectiles/Mount.h"

namespace lf {
class HeroController;
class ItemsResources;
}

namespace lf::test {

// Records every blow it takes.
class TestTarget : public Component, public Hittable {
 public:
  void Hit(const Damage& damage) override { blows.push_back(damage); }
  std::vector<Damage> blows;
};

// Records its launches: where, which way, with what damage.
class TestShot : public Mount {
 public:
  struct Launch {
    glm::vec3 position;
    glm::vec3 forward;
    float damage;
  };
  static inline std::vector<Launch> launches;
  void Init(float damage) override { launches.push_back({position(), forward(), damage}); }
};

// The hero's movement: stands where it is put and records the pushes it is given.
class TestMovement : public Movement {
 public:
  void Push(const glm::vec3& vector) override { pushes.push_back(vector); }
  std::vector<glm::vec3> pushes;
};

// Shows nothing; remembers what it was told.
class TestBar : public ProgressBar {
 public:
  void SetVisible(bool value) override { shown = value; }
  void SetProgress(float value) override { progress = value; }
  bool shown = true;
  float progress = -1.0f;
};

// An action that lets the tests search for points.
class TestProbeAction : public CreatureAction {
 public:
  using CreatureAction::BindToOthers;
  using CreatureAction::FindPointInRange;
};

// A room whose spawn points the test sets.
class TestRoom : public Room {
 public:
  std::vector<glm::vec3> GetSpawnPoints() override { return points; }
  std::vector<glm::vec3> points;
};

struct NoDungeon : DungeonDataProvider {
  float time() const override { return 0.0f; }
  std::vector<Data::Room*> FindRooms(std::span<const Data::Room::Type>) override { return {}; }
  void TeleportToRoom(Data::Room&) override {}
  void Complete() override {}
};

class CreatureTest : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  // shipped: over the game's own content folder (nothing is written to it) instead of the tests' own.
  explicit CreatureTest(std::uint64_t seed = 7, bool shipped = false);
  ~CreatureTest() override;

  void WriteTestContent();
  void SetUpWorld(std::uint64_t seed, bool shipped);
  // Writes a file of the test content ("templates/TestX.json").
  void Write(const std::string& relative, const std::string& text);
  // A creature template named `name`: the standard body, animator and view, the given extra root
  // components (JSON objects, comma-separated, e.g. a behaviour) and the "Actions" children.
  // `controller` is the CreatureController's JSON fields.
  void WriteCreature(const std::string& name, const std::string& behaviour, const std::string& actions,
                     const std::string& controller = R"("config": "TestBeast")", bool staticMovement = false);
  // CreatureSpawn at a point facing +z (or `facing`).
  CreatureController* Spawn(const std::string& name, const glm::vec3& position, const glm::vec3& facing = {0, 0, 1});

  // Real frames of the loop.
  void Run(int frames, float dt = FRAME);
  // The hero placed (with its target) at a point.
  void PlaceHero(const glm::vec3& position);

  Runtime& runtime() { return *runtime_; }
  HeroController& hero() { return *hero_; }
  TestTarget& target() { return *target_; }

  TempDir content_;
  ComponentRegistry registry_;
  MemoryStore store_;
  Resources resources_;
  NullRenderer renderer_;
  SilentAudio* silent_ = nullptr;
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<NavigationScene> navigation_;
  std::unique_ptr<RenderScene> render_;

  TestRoom* room_ = nullptr;
  Data::Room roomData_;
  DungeonLevelConfig levelConfig_;
  RoomScenarioConfigs scenarios_;
  NoDungeon dungeon_;
  Data::Hero heroData_;
  std::shared_ptr<const ItemsResources> catalogue_;
  HeroController* hero_ = nullptr;
  TestMovement* heroMovement_ = nullptr;
  TestTarget* target_ = nullptr;
};

}  // namespace lf::test
