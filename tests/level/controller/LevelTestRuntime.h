// A runtime for floor driver tests: the shipped content, the core, level and floor driver component
// types, physics, navigation and render services on their null back ends, over a store the test
// owns (so a second runtime on the same store is an app restart).
#pragma once

#include <functional>
#include <memory>

#include "core/scenes/CoreComponents.h"
#include "level/controller/LevelController.h"
#include "level/rooms/LevelComponents.h"
#include "level/rooms/Room.h"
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

class LevelTestRuntime {
 public:
  // `more` registers further component types (a development scene's).
  explicit LevelTestRuntime(KeyValueStore& store, std::uint64_t seed = 7,
                            const std::function<void(ComponentRegistry&)>& more = {})
      : resources_(ContentDir()) {
    if (more) more(registry_);
    RegisterCoreComponents(registry_);
    RegisterColliderComponents(registry_);
    RegisterNavComponents(registry_);
    RegisterRenderComponents(registry_);
    RegisterLevelComponents(registry_);
    RegisterElementAnimationComponents(registry_);
    RegisterLevelControllerComponents(registry_);
    runtime_ = std::make_unique<Runtime>(store, resources_, registry_, seed);
    physics_ = std::make_unique<PhysicsScene>(*runtime_);
    navigation_ = std::make_unique<NavigationScene>(*runtime_);
    render_ = std::make_unique<RenderScene>(*runtime_, renderer_);
    runtime_->SetService<InputState>(&input_);
  }
  ~LevelTestRuntime() {
    runtime_->Shutdown();
    runtime_.reset();
  }

  Runtime& runtime() { return *runtime_; }
  Scene& scene() { return runtime_->scene(); }
  InputState& input() { return input_; }
  ComponentRegistry& registry() { return registry_; }

  // Frames of the real loop, `dt` seconds each.
  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) {
      runtime_->Frame(dt);
      input_.NextFrame();
    }
  }

  // A scene "Level" made in code with the floor driver; started by the next frame.
  LevelController& AddController() {
    Node* node = runtime_->scene().CreateNode("Level");
    return *node->AddComponent<LevelController>();
  }

  // Room objects left in the scene.
  int RoomCount() const {
    int rooms = 0;
    for (Node* root : runtime_->scene().Roots()) rooms += root->GetComponent<Room>() != nullptr;
    return rooms;
  }

 private:
  ComponentRegistry registry_;
  Resources resources_;
  NullRenderer renderer_;
  InputState input_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<NavigationScene> navigation_;
  std::unique_ptr<RenderScene> render_;
};

}  // namespace lf::test
