// The Arena scene from the shipped content on the headless back ends, as `--headless` runs it.
#include <gtest/gtest.h>

#include <algorithm>

#include "dev/arena/ArenaController.h"
#include "dev/arena/ArenaUnitController.h"
#include "platform/log/Log.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

class ArenaTest : public ::testing::Test {
 protected:
  ArenaController* controller() { return runtime_->FindComponent<ArenaController>(); }

  test::GameTestRuntime game_{test::GameTestRuntime::Options{11, nullptr, {}}};
  Runtime* runtime_ = &game_.runtime();
  RenderScene* render_ = &game_.render();
  NullRenderer& renderer_ = game_.renderer();
  InputState& input_ = game_.input();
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
