// The game's runtime as `--headless` runs it, for tests: the shipped content, every component type,
// and the services (physics, navigation, rendering, text, input, audio, screens) on their null or
// silent back ends, torn down in the right order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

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
#include "support/TestSupport.h"

namespace lf::test {

class GameTestRuntime {
 public:
  struct Options {
    std::uint64_t seed = 7;
    // A store the test owns (a second runtime on it is an app restart); its own memory store otherwise.
    KeyValueStore* store = nullptr;
    // Further component types (a test's own).
    std::function<void(ComponentRegistry&)> registerMore;
  };

  GameTestRuntime() : GameTestRuntime(Options{}) {}
  explicit GameTestRuntime(Options options);
  ~GameTestRuntime();
  GameTestRuntime(const GameTestRuntime&) = delete;
  GameTestRuntime& operator=(const GameTestRuntime&) = delete;

  Runtime& runtime() { return *runtime_; }
  Scene& scene() { return runtime_->scene(); }
  ComponentRegistry& registry() { return registry_; }
  Resources& resources() { return resources_; }
  KeyValueStore& store() { return *store_; }
  PhysicsScene& physics() { return *physics_; }
  NavigationScene& navigation() { return *navigation_; }
  RenderScene& render() { return *render_; }
  NullRenderer& renderer() { return renderer_; }
  InputState& input() { return input_; }
  AudioService& audio() { return *audio_; }
  SilentAudio& silentAudio() { return *silent_; }
  UiScreen& screen() { return screen_; }

  // Frames of the real loop, `dt` seconds each: the frame, audio, a rendered picture, the next input.
  void Run(int frames, float dt = 1.0f / 60.0f);

 private:
  ComponentRegistry registry_;
  MemoryStore ownStore_;
  KeyValueStore* store_;
  Resources resources_;
  NullRenderer renderer_;
  TextService text_;
  InputState input_;
  UiScreen screen_;
  SilentAudio* silent_ = nullptr;
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<NavigationScene> navigation_;
  std::unique_ptr<RenderScene> render_;
  std::unique_ptr<UiEventSystem> uiEvents_;
  std::unique_ptr<UiRenderer> uiRenderer_;
};

}  // namespace lf::test
