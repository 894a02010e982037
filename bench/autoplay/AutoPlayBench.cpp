// A game played headless by the scripted player, as `lanternfall --headless --autoplay` plays it:
// a new game from the town through the first state.range(0) floors of seed 1 (0: to the end).
// The null renderer discards the frames as the app's headless one does; the "DrawListsKept" run
// has it keep them (and so the scene's and the interface's draw lists built): the same game, to
// show what the lists cost. Both report the game's counts, which must match.
// Reported: the wall time, the game time and their ratio, the frames, and where the wall time
// went: the scripted player's decisions, the game's frame (logic, physics, navigation, animation),
// and the frame's picture on the null renderer (the interface's layout and the scene's draw lists).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/RegisterComponents.h"
#include "autoplay/AutoPlaySession.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudio.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/input/InputState.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/render/NullRenderer.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/text/TextService.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiScreen.h"

namespace lf {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The game's services on their headless back ends, torn down in the app's order.
class HeadlessGame {
 public:
  HeadlessGame(std::uint64_t seed, NullRendererMode mode)
      : resources_(LANTERNFALL_CONTENT_DIR), renderer_(mode), text_(FontOptions::Default(resources_.root())) {
    RegisterGameComponents(registry_);
    runtime_ = std::make_unique<Runtime>(store_, resources_, registry_, seed);
    audio_ = std::make_unique<AudioService>(std::make_unique<SilentAudio>());
    runtime_->SetService<AudioService>(audio_.get());
    physics_ = std::make_unique<PhysicsScene>(*runtime_);
    navigation_ = std::make_unique<NavigationScene>(*runtime_);
    render_ = std::make_unique<RenderScene>(*runtime_, renderer_);
    runtime_->SetService<TextService>(&text_);
    screen_.size = {1280.0f, 720.0f};
    runtime_->SetService<UiScreen>(&screen_);
    runtime_->SetService<InputState>(&input_);
    events_ = std::make_unique<UiEventSystem>(*runtime_);
    uiRenderer_ = std::make_unique<UiRenderer>(*runtime_, *render_);
  }
  ~HeadlessGame() {
    runtime_->Shutdown();
    uiRenderer_.reset();
    events_.reset();
    render_.reset();
    navigation_.reset();
    physics_.reset();
    audio_.reset();
    runtime_.reset();
  }

  Runtime& runtime() { return *runtime_; }
  RenderScene& render() { return *render_; }
  AudioService& audio() { return *audio_; }
  InputState& input() { return input_; }

 private:
  MemoryStore store_;
  Resources resources_;
  ComponentRegistry registry_;
  NullRenderer renderer_;
  TextService text_;
  UiScreen screen_;
  InputState input_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<NavigationScene> navigation_;
  std::unique_ptr<RenderScene> render_;
  std::unique_ptr<UiEventSystem> events_;
  std::unique_ptr<UiRenderer> uiRenderer_;
};

void PlayGame(benchmark::State& state, NullRendererMode mode) {
  constexpr float DT = 1.0f / 60.0f;
  for (auto _ : state) {
    HeadlessGame game(1, mode);
    AutoPlaySessionOptions options{.autoplay = true};
    options.play.seed = 1;
    options.play.untilFloor = static_cast<int>(state.range(0));
    std::string error;
    std::unique_ptr<AutoPlaySession> session = AutoPlaySession::Prepare(options, error);
    session->Attach(game.runtime(), game.input());
    if (!game.runtime().LoadSceneNow("Town")) {
      state.SkipWithError("the Town scene did not load");
      return;
    }
    double decide = 0.0, logic = 0.0, picture = 0.0;
    long frames = 0;
    const Clock::time_point start = Clock::now();
    for (long frame = 0; !game.runtime().fatalError(); ++frame) {
      game.input().NextFrame();
      const Clock::time_point t0 = Clock::now();
      if (session->BeforeFrame(frame)) break;
      const Clock::time_point t1 = Clock::now();
      game.runtime().Frame(DT);
      game.audio().Update(DT);
      const Clock::time_point t2 = Clock::now();
      game.render().Render({1280, 720});
      const Clock::time_point t3 = Clock::now();
      decide += Seconds(t0, t1), logic += Seconds(t1, t2), picture += Seconds(t2, t3);
      frames = frame + 1;
    }
    const double wall = Seconds(start, Clock::now());
    const AutoPlayReport& report = session->player()->report();
    const double gameSeconds = static_cast<double>(frames) * DT;
    state.counters["wall_s"] = wall;
    state.counters["game_s"] = gameSeconds;
    state.counters["game_per_wall"] = wall > 0.0 ? gameSeconds / wall : 0.0;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["deepest_floor"] = report.deepestFloor;
    state.counters["completed"] = report.outcome == AutoPlayOutcome::Completed ? 1.0 : 0.0;
    state.counters["rooms"] = report.rooms;
    state.counters["kills"] = report.kills;
    state.counters["play_s"] = report.playSeconds;
    state.counters["decide_pct"] = wall > 0.0 ? 100.0 * decide / wall : 0.0;
    state.counters["frame_pct"] = wall > 0.0 ? 100.0 * logic / wall : 0.0;
    state.counters["picture_pct"] = wall > 0.0 ? 100.0 * picture / wall : 0.0;
    state.SetIterationTime(wall);
  }
}
void BM_AutoPlayGame(benchmark::State& state) { PlayGame(state, NullRendererMode::Discard); }
void BM_AutoPlayGameDrawListsKept(benchmark::State& state) { PlayGame(state, NullRendererMode::Record); }
BENCHMARK(BM_AutoPlayGame)->Arg(2)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_AutoPlayGameDrawListsKept)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
