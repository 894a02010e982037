// Whole frames of the "Level" scene at 1280 x 720 through the real loop and the OpenGL renderer
// (llvmpipe here): the first floor of a new game with the display, the hero and 20 creatures of
// the caves fighting it in its room, beside the same floor with the hero alone, the display alone
// over a camera's clear and an empty frame (the clear), measured in the same run. Every frame is
// timed to the renderer's finish.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "SceneFrames.h"
#include "creatures/controller/CreatureSpawn.h"
#include "game/player/PlayerController.h"
#include "hero/controller/HeroController.h"
#include "level/rooms/Room.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/Runtime.h"
#include "ui/framework/UINavigationController.h"
#include "ui/hud/UIHudScreen.h"

namespace lf {
namespace {

constexpr int CREATURES = 20;
constexpr std::array<const char*, 5> KINDS = {"CreatureCaveBat", "CreatureCaveRat", "CreatureCaveSpider",
                                              "CreatureCaveSlime", "CreatureGoblin"};

HeroController* Hero(Runtime& runtime) {
  const PlayerController* player = runtime.FindComponent<PlayerController>();
  return player ? player->hero() : nullptr;
}

std::string LoadFloor(Runtime& runtime) {
  if (!runtime.LoadSceneNow("Level")) return "the Level scene did not load";
  for (int i = 0; i < 10; ++i) runtime.Frame(1.0f / 60.0f);
  return Hero(runtime) ? std::string() : "no hero on the floor";
}

std::string LoadFight(Runtime& runtime) {
  if (std::string error = LoadFloor(runtime); !error.empty()) return error;
  HeroController* hero = Hero(runtime);
  auto* room = dynamic_cast<Room*>(hero->location());
  if (!room) return "the hero is in no room";
  const std::vector<glm::vec3> points = room->GetSpawnPoints();
  if (points.empty()) return "the hero's room has no spawn points";
  for (int i = 0; i < CREATURES; ++i) {
    const glm::vec3& point = points[static_cast<std::size_t>(i) % points.size()];
    if (!CreatureSpawn::Spawn(*room, KINDS[static_cast<std::size_t>(i) % KINDS.size()], point,
                              room->GetOptimalRotation(point), true, {})) {
      return "a creature could not be made";
    }
  }
  return {};
}

// The display alone over a camera's clear: what the interface costs a frame.
std::string LoadDisplay(Runtime& runtime) {
  Scene& scene = runtime.scene();
  scene.BeginBuild();
  scene.CreateNode("Camera")->AddComponent<CameraComponent>();
  scene.CreateNode("Screens")->AddComponent<UINavigationController>();
  scene.EndBuild();
  Node* node = runtime.Instantiate("UIHud");
  UIHudScreen* hud = node ? node->GetComponent<UIHudScreen>() : nullptr;
  if (!hud) return "the display template did not load";
  hud->Show();
  hud->SetHealthRate(0.2f);
  hud->SetEnergyRate(0.6f);
  hud->SetWarnings(true, false);
  hud->SetCoins(1234);
  hud->UpdateFloor("Caves I: The Lantern's Mouth", 0);
  hud->SetQuickSlot(0, true, 3);
  hud->SetQuickSlot(1, true, 1);
  hud->SetScenarioPanel(true, 0.4f);
  return {};
}

// The fight never ends: the hero is kept standing.
void KeepHeroStanding(Runtime& runtime) {
  if (HeroController* hero = Hero(runtime); hero && hero->alive()) hero->SetHealthRate(1.0f);
}

void BM_LevelFightFrame(benchmark::State& state) { bench::RunScene(state, LoadFight, KeepHeroStanding); }
BENCHMARK(BM_LevelFightFrame)->Args({300, 100})->Args({300, 50})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LevelHeroAloneFrame(benchmark::State& state) { bench::RunScene(state, LoadFloor); }
BENCHMARK(BM_LevelHeroAloneFrame)->Args({300, 100})->Args({300, 50})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_DisplayAloneFrame(benchmark::State& state) { bench::RunScene(state, LoadDisplay); }
BENCHMARK(BM_DisplayAloneFrame)->Args({300, 100})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_EmptyFrame(benchmark::State& state) { bench::RunScene(state, {}); }
BENCHMARK(BM_EmptyFrame)->Args({300, 100})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
