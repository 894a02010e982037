// Frame times of the Sandbox scene at 1280 x 720 through the real loop and the OpenGL renderer
// (offscreen, llvmpipe here), beside an empty scene's, so the ratio shows what the scene costs.
// Every frame is timed to the renderer's finish (its fence), the empty one included.
#include <benchmark/benchmark.h>

#include <string>

#include "SceneFrames.h"
#include "platform/scene/Runtime.h"

namespace lf {
namespace {

std::string LoadSandbox(Runtime& runtime) { return runtime.LoadSceneNow("Sandbox") ? std::string() : "scene did not load"; }

void BM_SandboxFrame(benchmark::State& state) { bench::RunScene(state, LoadSandbox); }
BENCHMARK(BM_SandboxFrame)->Args({300, 100})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_EmptyFrame(benchmark::State& state) { bench::RunScene(state, {}); }
BENCHMARK(BM_EmptyFrame)->Args({300, 100})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
