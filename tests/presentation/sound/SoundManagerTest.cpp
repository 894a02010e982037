// The sound manager: found or made once and kept across scene loads, the two stored switches,
// themes cross-faded between the tracks, going back to the theme before, music switched off and
// on, and themes synthesised in the background.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundFixture.h"

namespace lf {
namespace {

// Checks the sound manager through what its tracks hold, what the mixer's channels are set to and
// which voices the silent back end runs. A theme goes to a track first and its clip follows when
// synthesis is done, so most tests go through Theme, which waits for it. Time moves only when a
// test runs frames, and Play advances the game and the audio together, which the fades need.
// Stored values and changed templates must be in place before the manager is first asked for.
class SoundManagerTest : public ::testing::Test, protected test::SoundFixture {
 protected:
  // Sets a theme and waits until it is synthesised and given to its track.
  void Theme(const char* clip, bool loop = true) {
    Manager().SetBackgroundTheme(clip, loop);
    Manager().WaitForMusic();
  }
};

TEST_F(SoundManagerTest, FindMakesOneManagerFromTheTemplateAndKeepsItAcrossSceneLoads) {
  // An empty scene, so a manager found after loading it can only be the one kept in the persistent
  // scene.
  WriteContent("scenes/Empty.json", R"({"objects": []})");
  SoundManager* manager = SoundManager::Find(game());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->node().name(), "SoundManager");
  EXPECT_EQ(&manager->node().scene(), &game().persistentScene());
  EXPECT_EQ(SoundManager::Find(game()), manager);
  // The effects are loaded at once; themes wait until they are asked for.
  EXPECT_TRUE(audio().FindClip("Blip"));
  // Looks the clip up without making it, so the check itself does not start any synthesis.
  EXPECT_FALSE(audio().FindClip("ThemeA"));

  ASSERT_TRUE(game().LoadSceneNow("Empty"));
  game().Frame(0.1f);
  EXPECT_EQ(SoundManager::Find(game()), manager);
  EXPECT_NE(manager->soundSource.Get(), nullptr);
  EXPECT_EQ(manager->trackSystem.tracks.size(), 2u);
}

TEST_F(SoundManagerTest, ASceneHoldingAManagerLoadedAgainLeavesTheFirstOneAlone) {
  // This scene brings a manager of its own, so loading it twice creates a second one beside the
  // manager already kept.
  WriteContent("scenes/Menu.json", R"({"objects": [{"template": "SoundManager"}]})");
  ASSERT_TRUE(game().LoadSceneNow("Menu"));
  game().Frame(0.1f);
  SoundManager* first = SoundManager::Find(game());
  ASSERT_NE(first, nullptr);
  Theme("ThemeA");
  ASSERT_TRUE(game().LoadSceneNow("Menu"));
  game().Frame(0.1f);
  EXPECT_EQ(SoundManager::Find(game()), first);
  std::vector<SoundManager*> managers;
  for (Node* root : game().scene().Roots()) root->GetComponentsInChildren(managers, true);
  for (Node* root : game().persistentScene().Roots()) root->GetComponentsInChildren(managers, true);
  // A duplicate may still hang in the tree while it is being destroyed, so such managers are
  // dropped before counting.
  std::erase_if(managers, [](SoundManager* m) { return m->destroying() || m->node().destroying(); });
  EXPECT_EQ(managers, std::vector<SoundManager*>{first});
  EXPECT_EQ(silent().ActiveVoices().size(), 1u);  // the theme, once
}

TEST_F(SoundManagerTest, NoTemplateMeansNoManagerAndNoComplaint) {
  // Has to happen before the first call of game() and Find, while no manager has been made.
  std::filesystem::remove(content_.path() / "templates" / "SoundManager.json");
  LogCapture log;
  EXPECT_EQ(SoundManager::Find(game()), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundManagerTest, StoredSwitchesAreReadAtStartAndStoredAgain) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  // A missing value counts as on. Of the stored ones, 1 and 3 mean on, 0 and -1 mean off.
  const Case cases[] = {{std::nullopt, true}, {0, false}, {1, true}, {3, true}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    // Each case needs a runtime and a store of its own, because the switches are read when the
    // manager is made.
    test::SoundFixture fixture;
    if (c.stored) {
      fixture.store_.SetInt(SoundManager::MUSIC_KEY, *c.stored);
      fixture.store_.SetInt(SoundManager::SOUND_KEY, *c.stored);
    }
    SoundManager& manager = fixture.Manager();
    EXPECT_EQ(manager.music(), c.on);
    EXPECT_EQ(manager.sound(), c.on);
    // The value is written back as plain 0 or 1: a stored 3 becomes 1, a stored -1 becomes 0. The
    // default of 99 would show a key that was not written.
    EXPECT_EQ(fixture.store_.GetInt(SoundManager::MUSIC_KEY, 99), c.on ? 1 : 0);
    EXPECT_EQ(fixture.store_.GetInt(SoundManager::SOUND_KEY, 99), c.on ? 1 : 0);
    EXPECT_EQ(fixture.audio().masterVolume(), c.on ? 1.0f : 0.0f);
    manager.SetBackgroundTheme("ThemeA", true);
    manager.WaitForMusic();
    // The track receives its clip even with the music off; only the playing depends on the switch.
    EXPECT_EQ(fixture.TrackClip(0), "ThemeA");
    EXPECT_EQ(fixture.TrackPlaying(0), c.on);
  }
}

TEST_F(SoundManagerTest, SoundOffSilencesTheMusicThoughTheMusicSwitchIsOn) {
  Theme("ThemeA");
  // Longer than the one-second fade, so the theme is at full volume before the sound goes off.
  Play(1.5f);
  ASSERT_EQ(silent().ActiveVoices().size(), 1u);
  EXPECT_GT(silent().ActiveVoices()[0].volume, 0.0f);
  Manager().SetEnableSound(false);
  EXPECT_TRUE(Manager().music());
  EXPECT_FALSE(Manager().sound());
  // The sound switch works on the volume and leaves the source running, so the music is heard
  // again without a restart.
  EXPECT_TRUE(TrackPlaying(0));
  EXPECT_EQ(silent().ActiveVoices()[0].volume, 0.0f);
  // The screens' switch is the same switch.
  UISounds::SetEnableSound(game(), true);
  EXPECT_TRUE(Manager().sound());
  EXPECT_GT(silent().ActiveVoices()[0].volume, 0.0f);
}

TEST_F(SoundManagerTest, TheSameThemeTwiceStartsTheMusicOnce) {
  Theme("ThemeA");
  const int started = silent().startedCount();
  Play(0.5f);
  Theme("ThemeA");
  EXPECT_EQ(silent().startedCount(), started);
  // The index already stands at 1 once ThemeA has gone to track 0. A second hand-over would have
  // moved it on and filled track 1.
  EXPECT_EQ(Manager().trackSystem.trackIndex(), 1);
  EXPECT_EQ(TrackClip(1), "");
}

TEST_F(SoundManagerTest, ANewThemeCrossFadesToTheOtherTrackAndBackFadesTheFirstOneIn) {
  Theme("ThemeA");
  Play(1.5f);
  EXPECT_EQ(audio().mixer().Volume("Track1"), 1.0f);
  Theme("ThemeB");
  Play(0.5f);  // half way through the one-second fade
  // The fade moves in frames of 0.1 s, so the tolerance of 0.11 allows for being about one frame
  // off the middle.
  EXPECT_NEAR(audio().mixer().Volume("Track1"), 0.5f, 0.11f);
  EXPECT_NEAR(audio().mixer().Volume("Track2"), 0.5f, 0.11f);
  Play(1.0f);
  EXPECT_EQ(audio().mixer().Volume("Track1"), 0.0f);
  EXPECT_EQ(audio().mixer().Volume("Track2"), 1.0f);
  EXPECT_TRUE(TrackPlaying(0));  // A keeps running unheard

  const int started = silent().startedCount();
  // Only the snapshot changes here. Both sources have kept running, so the count of started voices
  // must stay the same.
  Manager().PlayBackBackgroundTheme();
  Play(1.5f);
  EXPECT_EQ(audio().mixer().Volume("Track1"), 1.0f);
  EXPECT_EQ(audio().mixer().Volume("Track2"), 0.0f);
  EXPECT_EQ(silent().startedCount(), started);  // nothing restarted
  EXPECT_EQ(Manager().trackSystem.activeTrack(), &Manager().trackSystem.tracks[0]);
  EXPECT_TRUE(TrackPlaying(1));  // B keeps running unheard

  // After going back, track 0 is the active one, so the new theme takes track 1 and replaces
  // ThemeB there.
  Theme("ThemeC");
  EXPECT_EQ(TrackClip(0), "ThemeA");
  EXPECT_EQ(TrackClip(1), "ThemeC");  // B's channel, not A's
  EXPECT_EQ(audio().mixer().snapshot(), "Track2");
}

TEST_F(SoundManagerTest, MusicSwitchedOffDuringACrossFadeStopsBothTracksAndOnStartsWhatTheyHold) {
  Theme("ThemeA");
  Play(1.5f);
  Theme("ThemeB");
  // Stops within the one-second fade, while both tracks are still playing.
  Play(0.3f);
  Manager().SetEnableMusic(false);
  EXPECT_FALSE(TrackPlaying(0));
  EXPECT_FALSE(TrackPlaying(1));
  EXPECT_TRUE(silent().ActiveVoices().empty());
  EXPECT_EQ(store_.GetInt(SoundManager::MUSIC_KEY), 0);

  // With the music off a theme still changes the clip and the snapshot, but plays nothing.
  Theme("ThemeC");
  EXPECT_EQ(TrackClip(0), "ThemeC");
  EXPECT_TRUE(Manager().trackSystem.tracks[0].disabled());
  EXPECT_EQ(audio().mixer().snapshot(), "Track1");
  Play(1.5f);
  EXPECT_TRUE(silent().ActiveVoices().empty());

  Manager().SetEnableMusic(true);
  EXPECT_TRUE(TrackPlaying(0));
  // Track 1 starts again too, although the snapshot now favours track 0. Both have to run for a
  // later fade back to work without a restart.
  EXPECT_TRUE(TrackPlaying(1));
  EXPECT_EQ(TrackClip(1), "ThemeB");
}

TEST_F(SoundManagerTest, AThemeStillBeingMadeStartsOnItsTrackWhenReadyUnlessReplacedMeanwhile) {
  Manager().SetBackgroundTheme("ThemeA", true);
  EXPECT_EQ(TrackClip(0), "");  // not made yet: the track waits for it
  // The track keeps the wanted name apart from the clip on its source. That name decides whether a
  // finished theme still belongs there.
  EXPECT_EQ(Manager().trackSystem.tracks[0].audioClip(), "ThemeA");
  EXPECT_EQ(audio().mixer().snapshot(), "Track1");
  Manager().WaitForMusic();
  EXPECT_EQ(TrackClip(0), "ThemeA");
  EXPECT_TRUE(TrackPlaying(0));
  EXPECT_TRUE(audio().FindClip("ThemeA"));

  // Two themes asked for before either is made: each track starts only the one it holds.
  Manager().SetBackgroundTheme("ThemeB", true);
  Manager().SetBackgroundTheme("ThemeC", false);
  Manager().WaitForMusic();
  EXPECT_EQ(TrackClip(0), "ThemeC");
  EXPECT_EQ(TrackClip(1), "ThemeB");
  EXPECT_TRUE(TrackPlaying(0));
}

TEST_F(SoundManagerTest, TheFramesHandAThemeMadeInTheBackgroundToItsTrack) {
  Manager().SetBackgroundTheme("ThemeB", true);
  // The game never waits: a frame hands the theme over once the worker has it.
  for (int frame = 0; frame < 2000 && TrackClip(0).empty(); ++frame) {
    game().Frame(0.01f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(TrackClip(0), "ThemeB");
  EXPECT_TRUE(TrackPlaying(0));
}

TEST_F(SoundManagerTest, ThemesAreMadeOnTheMainThreadInTheOtherModes) {
  struct Case {
    const char* mode;
    bool madeAtStart;
  };
  for (const Case c : {Case{"start", true}, Case{"firstUse", false}}) {
    SCOPED_TRACE(c.mode);
    test::SoundFixture fixture;
    std::string text = test::ReadFile(test::ContentDir() / "templates" / "SoundManager.json");
    // 18 is the length of the text searched for, quotes included. The shipped template must
    // contain exactly this text, otherwise find returns npos and replace throws.
    text.replace(text.find("\"sounds\": \"sounds\""), 18, std::string("\"sounds\": \"sounds\", \"musicSynthesis\": \"") + c.mode + "\"");
    fixture.WriteContent("templates/SoundManager.json", text);
    SoundManager& manager = fixture.Manager();
    // In the start mode the theme exists as soon as the manager does. In the firstUse mode it is
    // made only by the request below.
    EXPECT_EQ(fixture.audio().FindClip("ThemeB").has_value(), c.madeAtStart);
    manager.SetBackgroundTheme("ThemeB", true);
    EXPECT_EQ(fixture.TrackClip(0), "ThemeB");  // no waiting
    EXPECT_TRUE(fixture.TrackPlaying(0));
  }
}

TEST_F(SoundManagerTest, EffectsPlayOnceOnTheirSourcesAndUnknownClipsPlayNothing) {
  SoundManager& manager = Manager();
  manager.PlaySoundEffect("Blip");
  manager.PlaySoundEffect("Blip");  // one-shots overlap
  manager.PlaySoundUI("Tock");
  manager.PlaySoundEffect("");
  manager.PlaySoundUI("Nowhere");
  // Two Blips and one Tock; the empty name and the unknown one add nothing.
  ASSERT_EQ(silent().ActiveVoices().size(), 3u);
  for (const SilentAudio::Voice& voice : silent().ActiveVoices()) EXPECT_FALSE(voice.loop);
  // A theme asked for as an effect is made on the spot.
  manager.PlaySoundUI("ThemeC");
  EXPECT_EQ(silent().ActiveVoices().size(), 4u);
}

TEST_F(SoundManagerTest, ABrokenTemplateLogsItsFieldsAndTheManagerStillAnswers) {
  WriteContent("templates/SoundManager.json", R"({"name": "SoundManager", "components": [{"type": "SoundManager",
    "audioMixer": "sounds/mixers/Nowhere", "soundSource": "Missing",
    "trackSystem": {"tracks": [{"snapshot": "Track1", "audioSource": "Gone"}]}}]})");
  // Set up before Find, because the fields are read and reported while the manager is being made.
  LogCapture log;
  SoundManager* manager = SoundManager::Find(game());
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(log.Contains("SoundManager.audioMixer: no mixer \"sounds/mixers/Nowhere\""));
  EXPECT_TRUE(log.Contains("SoundManager.soundSource: no AudioSource at \"Missing\""));
  EXPECT_TRUE(log.Contains("SoundManager: trackSystem.tracks[0].audioSource: no AudioSource at \"Gone\""));
  // These calls run with no sound source and a track without a source. They must get through
  // without a crash and start no voice.
  manager->SetBackgroundTheme("ThemeA", true);
  manager->WaitForMusic();
  manager->PlaySoundEffect("Blip");
  manager->PlayBackBackgroundTheme();
  EXPECT_TRUE(silent().ActiveVoices().empty());
}

}  // namespace
}  // namespace lf
