// One physics step plus one frame of game logic (no rendering) of a fighting room: 40 units of the
// arena, 20 projectiles in flight (arrows and missiles, topped up between frames) and 5 zones.
// The walkers' crowd step (the navigation library's own steering, part of that frame) is also
// measured alone, so that the game's share can be told from it.
#include <benchmark/benchmark.h>

#include "app/RegisterComponents.h"
#include "dev/arena/ArenaController.h"
#include "dev/arena/ArenaUnitController.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "presentation/effects/HitEffect.h"
#include "units/projectiles/AreaEffect.h"
#include "units/projectiles/Arrow.h"
#include "units/projectiles/Missile.h"
#include "units/registration/UnitComponents.h"

namespace lf {
namespace {

constexpr int UNITS = 40;
constexpr int PROJECTILES = 20;
constexpr int ZONES = 5;

// Sets up the Arena scene with a fixed line-up of units and keeps projectiles and zones at
// constant numbers. The benchmarks call TopUp() outside the timed part, then time either a whole
// frame or the crowd step.
class Room {
 public:
  Room() : resources_(LANTERNFALL_CONTENT_DIR) {
    RegisterGameComponents(registry_);
    RegisterUnitComponents(registry_);
    RegisterEffectComponents(registry_);
    RegisterArenaComponents(registry_);
    // The component types are registered before the runtime exists, and physics, navigation and
    // input are attached before the scene loads, so that components made by the load can find
    // them.
    runtime_ = std::make_unique<Runtime>(store_, resources_, registry_, 5);
    physics_ = std::make_unique<PhysicsScene>(*runtime_);
    navigation_ = std::make_unique<NavigationScene>(*runtime_);
    runtime_->SetService<InputState>(&input_);
    runtime_->LoadSceneNow("Arena");
    arena_ = runtime_->FindComponent<ArenaController>();
    arena_->zones.clear();  // the benchmark keeps its own zones
    const char* kinds[] = {"UnitSwordsman", "UnitSwordsman", "UnitBrute", "UnitArcher", "UnitMage", "UnitBomber"};
    arena_->spawns.clear();
    // Even and odd numbers form two teams facing each other across z = 0, each with two rows of
    // ten. Unit 0 stands at x = -8, z = -3 and unit 1 opposite at z = 3; unit 39 has column 9 and
    // row 1, so x = 8.2 and z = 5.5. Kinds go by i / 2, so opposite units are of the same kind.
    for (int i = 0; i < UNITS; ++i) {
      const int team = i % 2;
      const float x = -8.0f + static_cast<float>((i / 2) % 10) * 1.8f;
      const float z = (team == 0 ? -1.0f : 1.0f) * (3.0f + static_cast<float>(i / 20) * 2.5f);
      arena_->spawns.push_back({kinds[(i / 2) % 6], team, {x, 0.0f, z}, i == 0});
    }
    // Untimed frames that get the fight going before anything is measured.
    for (int i = 0; i < 60; ++i) runtime_->Frame(Time::FIXED_DELTA_TIME);
  }
  // Members would otherwise be destroyed in reverse order, physics and navigation before the
  // runtime. Resetting it first lets the scene's components go while both still exist.
  ~Room() { runtime_.reset(); }

  // Keeps the room as the benchmark describes it, between measured frames.
  void TopUp() {
    std::vector<ArenaUnitController*> units = arena_->units();
    // Without units there is nobody to shoot, and the modulo below would divide by zero.
    if (units.empty()) return;
    std::erase_if(flying_, [](const Weak<Mount>& mount) { return !mount || mount->removed(); });
    // Fills only the gap: with 17 left, i runs from 17 to 19 and adds a missile, an arrow and a
    // missile. A failed instantiation leaves the number short until the next call. next_ is kept
    // between calls, so the shooters rotate.
    for (std::size_t i = flying_.size(); i < PROJECTILES; ++i) {
      ArenaUnitController* shooter = units[next_++ % units.size()];
      const glm::vec3 from = shooter->position() + glm::vec3(0, 1.3f, 0);
      if (i % 2 == 0) {
        if (Arrow* arrow = Mount::Instantiate<Arrow>(*runtime_, "UnitArrow", from, shooter->rotation())) {
          arrow->targetsMask = shooter->enemies() | LayerBit(0);
          arrow->Init(1.0f);
          flying_.emplace_back(arrow);
        }
      } else if (Missile* missile = Mount::Instantiate<Missile>(*runtime_, "UnitMissile", from, shooter->rotation())) {
        missile->routesCount = 1000;
        missile->collideRadius = 0.0f;
        // next_ has already moved on, so the target is the unit after the shooter: with 40 units,
        // shooter 39 aims at unit 0.
        missile->Init(units[next_ % units.size()], nullptr, 0.0f);
        flying_.emplace_back(missile);
      }
    }
    std::erase_if(zones_, [](const Weak<DamageAreaEffect>& zone) { return !zone || zone->removed(); });
    for (std::size_t i = zones_.size(); i < ZONES; ++i) {
      // The kind follows the position in the list, so a first filling gives fire, stun, heal,
      // fire, stun.
      const char* kinds[] = {"UnitFireZone", "UnitStunZone", "UnitHealZone"};
      ArenaUnitController* hero = units[next_++ % units.size()];
      if (auto* zone = AreaEffect::Instantiate<DamageAreaEffect>(*runtime_, kinds[i % 3], hero->position(), glm::quat(1, 0, 0, 0))) {
        zone->Init(hero, 0.5f);
        zones_.emplace_back(zone);
      }
    }
  }
  void Frame() { runtime_->Frame(Time::FIXED_DELTA_TIME); }
  // Steps navigation outside the runtime's frame, in addition to the crowd step that a frame
  // already contains.
  void CrowdStep() { navigation_->Step(Time::FIXED_DELTA_TIME); }
  std::size_t units() const { return arena_->units().size(); }

 private:
  ComponentRegistry registry_;
  MemoryStore store_;
  Resources resources_;
  InputState input_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<NavigationScene> navigation_;
  ArenaController* arena_ = nullptr;
  std::size_t next_ = 0;
  // Weak references, because the game itself removes projectiles and zones; TopUp() drops those
  // that are gone.
  std::vector<Weak<Mount>> flying_;
  std::vector<Weak<DamageAreaEffect>> zones_;
};

void BM_FightingRoomStepAndFrame(benchmark::State& state) {
  // Declared before the room, so it is destroyed after it and also covers the room's setup and
  // teardown.
  LogCapture quiet;
  Room room;
  for (auto _ : state) {
    state.PauseTiming();
    room.TopUp();
    state.ResumeTiming();
    room.Frame();
  }
  state.counters["units"] = static_cast<double>(room.units());
}
BENCHMARK(BM_FightingRoomStepAndFrame)->Unit(benchmark::kMicrosecond);

// The crowd step of the same room alone: the navigation library moving 40 walkers.
void BM_FightingRoomCrowdStep(benchmark::State& state) {
  LogCapture quiet;
  Room room;
  for (auto _ : state) {
    state.PauseTiming();
    room.TopUp();
    // Untimed, so that the fight goes on between the measured crowd steps.
    room.Frame();
    state.ResumeTiming();
    room.CrowdStep();
  }
  state.counters["units"] = static_cast<double>(room.units());
}
BENCHMARK(BM_FightingRoomCrowdStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
