// The Arena scene from the shipped content on the headless back ends, as `--headless` runs it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RegisterComponents.h"
#include "dev/arena/ArenaController.h"
#include "dev/arena/ArenaUnitController.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/render/NullRenderer.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/text/TextService.h"
#include "presentation/effects/HitEffect.h"
#include "support/TestSupport.h"
#include "units/registration/UnitComponents.h"

namespace lf {
namespace {

class ArenaTest : public ::testing::Test {
 protected:
  ArenaTest() : resources_(test::ContentDir()) {
    RegisterGameComponents(registry_);
    RegisterUnitComponents(registry_);
    RegisterEffectComponents(registry_);
    RegisterArenaComponents(registry_);
    runtime_ = std::make_unique<Runtime>(store_, resources_, registry_, 11);
    physics_ = std::make_unique<PhysicsScene>(*runtime_);
    navigation_ = std::make_unique<NavigationScene>(*runtime_);
    render_ = std::make_unique<RenderScene>(*runtime_, renderer_);
    runtime_->SetService<TextService>(&text_);
    runtime_->SetService<InputState>(&input_);
  }
  ~ArenaTest() override { runtime_.reset(); }

  ArenaController* controller() { return runtime_->FindComponent<ArenaController>(); }

  ComponentRegistry registry_;
  MemoryStore store_;
  Resources resources_;
  NullRenderer renderer_;
  TextService text_;
  InputState input_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<NavigationScene> navigation_;
  std::unique_ptr<RenderScene> render_;
};

TEST_F(ArenaTest, SixHundredFramesOfFightingWithDeathsHitsAndZones) {
  LogCapture log;
  ASSERT_TRUE(runtime_->LoadSceneNow("Arena"));
  std::size_t mostTexts = 0;
  for (int i = 0; i < 600; ++i) {
    runtime_->Frame(1.0f / 60.0f);
    render_->Render({1280, 720});
    mostTexts = std::max(mostTexts, renderer_.lastFrame().texts.size());
    input_.NextFrame();
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ArenaController* arena = controller();
  ASSERT_NE(arena, nullptr);
  EXPECT_GT(arena->hits(), 20);
  EXPECT_GT(arena->deaths(), 0);
  EXPECT_GT(arena->zonesOpened(), 1);
  EXPECT_GT(mostTexts, 2u);  // floating numbers besides the two title lines
  EXPECT_GT(renderer_.lastFrame().meshes.size(), 100u);
}

}  // namespace
}  // namespace lf
