// One physics step plus one frame of game logic (no rendering) of a dungeon room where the hero
// fights 30 creatures of mixed kinds from all three looks, with their arrows and bolts in flight:
// the arena's creature fight, kept full between measured frames (the fallen are let in again and
// the hero is kept alive, so the fight never stops).
#include <benchmark/benchmark.h>

#include "app/RegisterComponents.h"
#include "dev/arena/ArenaController.h"
#include "dev/arena/CreatureArena.h"
#include "hero/controller/HeroController.h"
#include "level/rooms/Room.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"

namespace lf {
namespace {

constexpr int CREATURES = 30;

class Fight {
 public:
  Fight() : resources_(LANTERNFALL_CONTENT_DIR) {
    RegisterGameComponents(registry_);
    runtime_ = std::make_unique<Runtime>(store_, resources_, registry_, 7);
    physics_ = std::make_unique<PhysicsScene>(*runtime_);
    navigation_ = std::make_unique<NavigationScene>(*runtime_);
    runtime_->SetService<InputState>(&input_);
    runtime_->settings().sceneOptions = {"--creature", "all", "--hero-level", "12"};
    runtime_->LoadSceneNow("Arena");
    arena_ = runtime_->FindComponent<ArenaController>();
    arena_->creatureCount = CREATURES;
    for (int i = 0; i < 240; ++i) {
      KeepHeroStanding();
      runtime_->Frame(Time::FIXED_DELTA_TIME);
    }
  }
  ~Fight() { runtime_.reset(); }

  void KeepHeroStanding() {
    CreatureArena* fight = arena_ ? arena_->creatureFight() : nullptr;
    if (HeroController* hero = fight ? fight->hero() : nullptr; hero && hero->alive()) hero->SetHealthRate(1.0f);
  }
  void Frame() { runtime_->Frame(Time::FIXED_DELTA_TIME); }
  std::size_t creatures() const {
    CreatureArena* fight = arena_ ? arena_->creatureFight() : nullptr;
    return fight && fight->room() ? fight->room()->creatureCount() : 0;
  }
  int kills() const {
    CreatureArena* fight = arena_ ? arena_->creatureFight() : nullptr;
    return fight ? fight->kills() : 0;
  }

 private:
  ComponentRegistry registry_;
  MemoryStore store_;
  Resources resources_;
  InputState input_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<NavigationScene> navigation_;
  ArenaController* arena_ = nullptr;
};

void BM_CreatureRoomStepAndFrame(benchmark::State& state) {
  LogCapture quiet;
  Fight fight;
  const int killsBefore = fight.kills();
  for (auto _ : state) {
    state.PauseTiming();
    fight.KeepHeroStanding();
    state.ResumeTiming();
    fight.Frame();
  }
  state.counters["creatures"] = static_cast<double>(fight.creatures());
  state.counters["kills"] = static_cast<double>(fight.kills() - killsBefore);
}
BENCHMARK(BM_CreatureRoomStepAndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
