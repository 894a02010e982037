// A pooled sound effect: each time it is taken from the pool its source plays again at a pitch
// drawn from the game's generator, and it goes back to the pool after its delay.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "presentation/effects/AutoRemoveSoundEffect.h"
#include "presentation/effects/HitEffect.h"
#include "presentation/sound/SoundFixture.h"

namespace lf {
namespace {

const glm::quat IDENTITY(1, 0, 0, 0);

class AutoRemoveSoundEffectTest : public ::testing::Test, protected test::SoundFixture {
 protected:
  AutoRemoveSoundEffectTest() {
    RegisterEffectComponents(registry_);
    WriteContent("templates/Thud.json", R"({"name": "Thud", "components": [
      {"type": "AudioSource", "clip": "Tock"},
      {"type": "AutoRemoveSoundEffect", "delay": 0.2, "pitch": {"min": 0.8, "max": 1.2}}]})");
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      game().Frame(Time::FIXED_DELTA_TIME);
      audio().Update(Time::FIXED_DELTA_TIME);
    }
  }
};

TEST_F(AutoRemoveSoundEffectTest, EachUseFromThePoolPlaysAgainAtAFreshPitchUntilItsDelay) {
  SoundManager::Find(game());  // the clips, before the draws are followed
  Random expected(1);          // the fixture's runtime seed
  Node* first = nullptr;
  for (int use = 0; use < 3; ++use) {
    SCOPED_TRACE(use);
    auto* effect = Effect::Instantiate<AutoRemoveSoundEffect>(game(), "Thud", {0, 0, 0}, IDENTITY);
    ASSERT_NE(effect, nullptr);
    if (!first) first = &effect->node();
    EXPECT_EQ(&effect->node(), first) << "the pooled copy again";
    const float pitch = expected.Range(0.8f, 1.2f);
    ASSERT_FALSE(silent().ActiveVoices().empty());
    EXPECT_FLOAT_EQ(silent().ActiveVoices().back().pitch, pitch);
    EXPECT_GE(pitch, 0.8f);
    EXPECT_LE(pitch, 1.2f);
    Steps(15);  // past the 0.2 s delay and the clip
    EXPECT_FALSE(effect->node().activeSelf()) << "back in the pool";
    EXPECT_TRUE(silent().ActiveVoices().empty());
  }
}

TEST_F(AutoRemoveSoundEffectTest, ASourcePathWithoutASourceIsReportedWithTheField) {
  WriteContent("templates/Mute.json", R"({"name": "Mute", "components": [
    {"type": "AutoRemoveSoundEffect", "audioSource": "Empty"}], "children": [{"name": "Empty"}]})");
  LogCapture log;
  Effect::Instantiate<AutoRemoveSoundEffect>(game(), "Mute", {0, 0, 0}, IDENTITY);
  bool reported = false;
  for (const auto& line : log.lines()) reported = reported || line.text.find("audioSource") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace lf
