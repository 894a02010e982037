// The shipped effect templates that carry a sound: each time one is taken from the pool (the first
// copy and a reused one alike) its clip sounds once.
#include <gtest/gtest.h>

#include "presentation/effects/Effect.h"
#include "presentation/effects/PlayedClips.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

TEST(EffectSoundsTest, EachShippedEffectSoundsItsClipEveryTimeItIsTaken) {
  test::GameTestRuntime game;
  const auto sounding = [&](const char* clip) { return test::Sounding(game.audio(), game.silentAudio(), clip); };
  const struct {
    const char* effect;
    const char* clip;
  } cases[] = {{"UnitBlood", "Hit"},          {"UnitBlockSpark", "Block"}, {"HeroDodgeDust", "Dodge"},
               {"HeroSwingArc0", "BlowSwing"}, {"HeroSwingArc1", "BlowSwing"}, {"HeroSwingArc2", "BlowSwing"},
               {"HeroLevelUp", "LevelUp"},    {"HeroTeleport", "Teleport"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    Node* first = nullptr;
    for (int use = 0; use < 2; ++use) {
      SCOPED_TRACE(use);
      game.Run(180);  // what sounded before has ended, and the effect is back in its pool
      ASSERT_EQ(sounding(c.clip), 0);
      Effect* effect = Effect::Instantiate(game.runtime(), c.effect, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
      ASSERT_NE(effect, nullptr);
      if (use == 0) {
        first = &effect->node();
      } else {
        EXPECT_EQ(&effect->node(), first) << "the second use takes the pooled copy";
      }
      EXPECT_EQ(sounding(c.clip), 1);
    }
  }
}

}  // namespace
}  // namespace lf
