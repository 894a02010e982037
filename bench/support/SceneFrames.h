// Frames of a scene through the real loop (logic, 3D pass, interface) and the OpenGL renderer of a
// hidden 1280 x 720 window (llvmpipe on a machine without a GPU), each timed until the renderer
// has finished it. The benches of whole frames share it, so their figures compare.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace lf {

class Runtime;
class Window;

namespace bench {

// The frame times of one run, in milliseconds, or why there are none.
struct SceneRun {
  std::vector<double> times;
  std::string error;
};

// Makes the scene to measure in a runtime whose services are installed as the game's are
// (physics, navigation, renderer, text, interface screen, events and renderer, input). Answers
// an error, empty when the scene is ready. Frames then run until `frames` are measured.
using SceneSetup = std::function<std::string(Runtime& runtime)>;
// Runs before every frame (keeping a fight going, say); may be empty.
using FrameHook = std::function<void(Runtime& runtime)>;

// The shared hidden window; nullptr without OpenGL.
Window* BenchWindow();

SceneRun MeasureScene(Window& window, const SceneSetup& setup, int frames, const FrameHook& beforeFrame = {});

// The median of a camera clearing the screen and nothing else, measured once per process.
double EmptyMedianMs(Window& window);

// One run of state.range(0) frames as the benchmark's single iteration, with the 3D pass at
// state.range(1) percent of the screen's resolution (the game lowers it on slow
// machines), reported as median_ms, p99_ms, empty_ms and x_empty (how many empty frames a frame
// costs).
void RunScene(benchmark::State& state, const SceneSetup& setup, const FrameHook& beforeFrame = {});

}  // namespace bench
}  // namespace lf
