// Sound effects of scene objects (a random clip at a random pitch from the game's seeded
// generator, with the two warnings) and the interface button sounds.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "presentation/sound/SoundEffect.h"
#include "presentation/sound/SoundFixture.h"
#include "presentation/sound/UISoundManager.h"

namespace lf {
namespace {

// Checks that a SoundEffect draws pitch and clip from the game's generator, and that a button
// press plays the clip of each set naming it. Each test writes a template as JSON, instantiates it
// through Make and reads the result from the silent back end's voices. Clips are recognised by
// length alone, so the three lengths must stay distinct. Content must be written before the sound
// manager is made, because it loads the effects at once.
class SoundEffectTest : public ::testing::Test, protected test::SoundFixture {
 protected:
  SoundEffectTest() {
    // Lengths tell the clips apart: 0.06, 0.11 and 0.21 s with their release.
    WriteContent("sounds/Ding.json", R"({"voices": [{"wave": "sine", "note": "C5", "duration": 0.2}]})");
    // Replaces the fixture's Tock of 0.05 s, which would last as long as Blip. The base fixture is
    // constructed first, so this version is the one left on disk.
    WriteContent("sounds/Tock.json", R"({"voices": [{"wave": "sine", "note": "C4", "duration": 0.1}]})");
  }

  // A node of the template "templates/<name>" written from its components.
  template <typename T>
  T* Make(const std::string& name, const std::string& components, const std::string& children = "[]") {
    // Templates are found by name, so a second call with the same name in one test would overwrite
    // the first file.
    WriteContent("templates/" + name + ".json",
                 R"({"name": ")" + name + R"(", "components": )" + components + R"(, "children": )" + children + "}");
    Node* node = game().Instantiate(name);
    // Searches the children too, so the component may sit below the root. Null means that the
    // template or the component failed, which is why callers assert before use.
    return node ? node->GetComponentInChildren<T>(true) : nullptr;
  }
};

TEST_F(SoundEffectTest, EachPlayDrawsThePitchThenTheClipFromTheGamesGenerator) {
  SoundEffect* effect = Make<SoundEffect>("Steps", R"([{"type": "AudioSource"},
    {"type": "SoundEffect", "audioClips": ["Blip", "Tock", "Ding"], "pitch": {"min": 0.9, "max": 1.1}}])");
  ASSERT_NE(effect, nullptr);
  SoundManager::Find(game());  // loads the clips before the draws are counted
  Random expected(1);           // the fixture's runtime seed
  const float lengths[] = {0.06f, 0.11f, 0.21f};
  for (int play = 0; play < 12; ++play) {
    SCOPED_TRACE(play);
    effect->Play();
    // The order of these two draws has to match the component's: pitch first, then clip. Swapped,
    // both would take other values from the same seed.
    const float pitch = expected.Range(0.9f, 1.1f);
    // Gives an index from 0 to 2 into lengths, which follows the order of audioClips: Blip, Tock,
    // Ding.
    const int index = expected.Range(0, 3);
    const SilentAudio::Voice voice = silent().ActiveVoices().back();
    EXPECT_FLOAT_EQ(voice.pitch, pitch);
    EXPECT_GE(voice.pitch, 0.9f);
    EXPECT_LE(voice.pitch, 1.1f);
    // The tolerance of 0.002 s is far below the smallest gap between clips, 0.05 s, so a wrong
    // clip cannot pass.
    EXPECT_NEAR(silent().ClipSeconds(voice.clip), lengths[index], 0.002f);
  }
  EXPECT_EQ(silent().ActiveVoices().size(), 12u);  // plays overlap
}

TEST_F(SoundEffectTest, OneClipIsAlwaysPlayedAndDrawsOnlyThePitch) {
  SoundEffect* effect = Make<SoundEffect>("Cry", R"([{"type": "AudioSource"},
    {"type": "SoundEffect", "audioClips": ["Ding"], "pitch": {"min": 0.5, "max": 2}}])");
  ASSERT_NE(effect, nullptr);
  SoundManager::Find(game());
  Random expected(1);
  for (int play = 0; play < 5; ++play) {
    effect->Play();
    // If a clip index were drawn as well, the expected generator would fall behind and the pitch
    // would differ from the second play on.
    EXPECT_FLOAT_EQ(silent().ActiveVoices().back().pitch, expected.Range(0.5f, 2.0f));
    EXPECT_NEAR(silent().ClipSeconds(silent().ActiveVoices().back().clip), 0.21f, 0.002f);
  }
}

TEST_F(SoundEffectTest, WithoutSourceOrClipsItWarnsAndPlaysNothing) {
  struct Case {
    const char* components;
    const char* warning;
  };
  const Case cases[] = {
      {R"([{"type": "SoundEffect", "audioClips": ["Blip"]}])", "AudioSource not assigned!"},
      {R"([{"type": "SoundEffect", "audioSource": "Nowhere", "audioClips": ["Blip"]}])", "AudioSource not assigned!"},
      {R"([{"type": "AudioSource"}, {"type": "SoundEffect"}])", "AudioClips not assigned!"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    // The counter gives each case a template name of its own, from Broken0 to Broken2.
    SoundEffect* effect = Make<SoundEffect>("Broken" + std::to_string(n++), c.components);
    ASSERT_NE(effect, nullptr);
    // Capturing starts after the template is made, so only what Play logs counts towards the
    // single line.
    LogCapture log;
    effect->Play();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, c.warning);
    EXPECT_TRUE(silent().ActiveVoices().empty());
  }
}

TEST_F(SoundEffectTest, PlayOnEnablePlaysEachTimeTheObjectIsShown) {
  SoundEffect* effect = Make<SoundEffect>("Shown", R"([{"type": "SoundEffect", "audioSource": "Voice",
    "audioClips": ["Blip"], "playOnEnable": true}])", R"([{"name": "Voice", "components": [{"type": "AudioSource"}]}])");
  ASSERT_NE(effect, nullptr);
  // Instantiating already enables the object, so the first play comes without any call from the
  // test.
  EXPECT_EQ(silent().ActiveVoices().size(), 1u);
  effect->node().SetActive(false);
  effect->node().SetActive(true);
  EXPECT_EQ(silent().ActiveVoices().size(), 2u);
  const std::vector<std::string> clips{"Tock"};
  effect->SetAudioClips(clips);
  effect->Play();
  // With a single clip in the new list the choice is certain: 0.11 s is Tock, not the earlier
  // Blip.
  EXPECT_NEAR(silent().ClipSeconds(silent().ActiveVoices().back().clip), 0.11f, 0.002f);
}

TEST_F(SoundEffectTest, ButtonsPlayTheSoundOfEverySetTheyAreIn) {
  const std::string button = R"([{"type": "UiButton"}, {"type": "UICustomButton"}])";
  UISoundManager* sounds = Make<UISoundManager>("Screen", R"([{"type": "AudioSource"}, {"type": "UISoundManager",
    "buttonSoundSets": [{"name": "clicks", "sound": "Blip", "buttons": ["Ok", "Back"]},
                        {"name": "back", "sound": "Tock", "buttons": ["Back"]}]}])",
                                                "[{\"name\": \"Ok\", \"components\": " + button + "}, {\"name\": \"Back\", \"components\": " + button + "}]");
  ASSERT_NE(sounds, nullptr);
  game().Frame(0.1f);  // Start subscribes
  UICustomButton* ok = sounds->node().Find("Ok")->GetComponent<UICustomButton>();
  UICustomButton* back = sounds->node().Find("Back")->GetComponent<UICustomButton>();
  ok->Press();
  ASSERT_EQ(silent().ActiveVoices().size(), 1u);
  EXPECT_NEAR(silent().ClipSeconds(silent().ActiveVoices()[0].clip), 0.06f, 0.002f);
  back->Press();
  // Back is in both sets, so one press adds two voices to the one from Ok. They come in the order
  // of the sets: Blip, then Tock.
  ASSERT_EQ(silent().ActiveVoices().size(), 3u);
  EXPECT_NEAR(silent().ClipSeconds(silent().ActiveVoices()[1].clip), 0.06f, 0.002f);
  EXPECT_NEAR(silent().ClipSeconds(silent().ActiveVoices()[2].clip), 0.11f, 0.002f);
}

TEST_F(SoundEffectTest, AButtonPathThatNamesNoButtonIsLogged) {
  // Must exist before Make, because the path is reported while the template is instantiated, with
  // no frame run.
  LogCapture log;
  UISoundManager* sounds = Make<UISoundManager>("Odd", R"([{"type": "AudioSource"}, {"type": "UISoundManager",
    "buttonSoundSets": [{"sound": "Blip", "buttons": ["Missing"]}]}])");
  ASSERT_NE(sounds, nullptr);
  EXPECT_TRUE(log.Contains("Odd.buttonSoundSets[0].buttons[0]: no button at \"Missing\""));
}

}  // namespace
}  // namespace lf
