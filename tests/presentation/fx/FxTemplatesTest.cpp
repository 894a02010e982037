// The shipped effect templates build without errors on the game's runtime and go back to the pool
// by themselves.
#include <gtest/gtest.h>

#include "core/scenes/SceneResources.h"
#include "platform/log/Log.h"
#include "presentation/effects/Effect.h"
#include "presentation/fx/ShatteredEffectSystem.h"
#include "presentation/fx/TeleportEffect.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

const glm::quat IDENTITY(1, 0, 0, 0);

TEST(FxTemplates, EveryShippedEffectBuildsAndFinishesOnItsOwn) {
  for (const char* name : {"FxTeleportFlash", "FxCrateWoodenShatter", "FxUrnClayShatter", "FxUrnSandShatter",
                           "FxCrateIronShatter"}) {
    SCOPED_TRACE(name);
    test::GameTestRuntime game;
    LogCapture log;
    Effect* effect = Effect::Instantiate(game.runtime(), name, {0, 0, 0}, IDENTITY);
    ASSERT_NE(effect, nullptr);
    game.Run(240);  // 4 s
    for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_FALSE(effect->node().activeSelf());
    EXPECT_EQ(game.runtime().FindComponent<SceneResources>()->IdleCount(name), 1u);
    if (auto* shatter = effect->node().GetComponent<ShatteredEffectSystem>()) {
      EXPECT_FALSE(shatter->particles().empty());
    }
  }
}

}  // namespace
}  // namespace lf
