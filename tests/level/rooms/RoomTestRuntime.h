// A runtime for room tests: the shipped content, the platform, level and preview component types, and the
// physics, navigation and render services on their null back ends.
#pragma once

#include <memory>

#include "dev/roompreview/RoomPreviewController.h"
#include "level/rooms/LevelComponents.h"
#include "platform/colliders/ColliderComponent.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/input/InputState.h"
#include "platform/nav_agents/NavAgent.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/render/NullRenderer.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "presentation/animations/ElementAnimation.h"
#include "support/TestSupport.h"

namespace lf::test {

class RoomTestRuntime {
 public:
  explicit RoomTestRuntime(std::uint64_t seed = 7) : resources_(ContentDir()) {
    RegisterColliderComponents(registry_);
    RegisterNavComponents(registry_);
    RegisterRenderComponents(registry_);
    RegisterLevelComponents(registry_);
    RegisterElementAnimationComponents(registry_);
    RegisterRoomPreviewComponents(registry_);
    runtime_ = std::make_unique<Runtime>(store_, resources_, registry_, seed);
    physics_ = std::make_unique<PhysicsScene>(*runtime_);
    navigation_ = std::make_unique<NavigationScene>(*runtime_);
    render_ = std::make_unique<RenderScene>(*runtime_, renderer_);
    runtime_->SetService<InputState>(&input_);
  }
  ~RoomTestRuntime() { runtime_.reset(); }

  Runtime& runtime() { return *runtime_; }
  Scene& scene() { return runtime_->scene(); }
  Resources& resources() { return resources_; }
  NavigationScene& navigation() { return *navigation_; }
  InputState& input() { return input_; }
  NullRenderer& renderer() { return renderer_; }
  RenderScene& render() { return *render_; }

  // Frames of the real loop, `dt` seconds each.
  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) {
      runtime_->Frame(dt);
      input_.NextFrame();
    }
  }

 private:
  ComponentRegistry registry_;
  MemoryStore store_;
  Resources resources_;
  NullRenderer renderer_;
  InputState input_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<NavigationScene> navigation_;
  std::unique_ptr<RenderScene> render_;
};

}  // namespace lf::test
