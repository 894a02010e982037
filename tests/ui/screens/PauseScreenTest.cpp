// The pause screen from its template: it pauses the game while shown and still fades in, resume
// unpauses and closes it, quit hides it and calls back after its fade, the sound switch flips the
// stored switch, the back key and the keyboard work, and its texts come in both languages.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "platform/audio/AudioService.h"
#include "platform/log/Log.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiText.h"
#include "presentation/effects/PlayedClips.h"
#include "presentation/sound/SoundManager.h"
#include "ui/framework/UISounds.h"

namespace lf {
namespace {

class PauseScreenTest : public test::ScreensFixture {};

TEST_F(PauseScreenTest, TheTemplatesBuildWithoutErrors) {
  // Capturing starts before Build, so errors logged while the templates are being built are seen
  // too.
  LogCapture capture;
  Build();
  for (const LogCapture::Line& line : capture.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  EXPECT_FALSE(pause->show());
  EXPECT_FALSE(defeat->show());
  EXPECT_TRUE(hud->show());
}

TEST_F(PauseScreenTest, ShowingItPausesTheGameAndItStillFadesIn) {
  Build();
  auto* group = pause->node().GetComponent<UiCanvasGroup>();
  pause->Show();
  EXPECT_FLOAT_EQ(game.runtime().timeScale(), 0.0f);
  EXPECT_FALSE(hud->show());
  EXPECT_TRUE(pause->show());
  // Alpha is 0 right after Show, before a frame has run, so the screen can't flash up at full
  // strength.
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  // The time scale is 0 here, so the fade moves on only if it uses unscaled time. It is part way
  // at 0.1 s and done at 0.1 + 0.15 = 0.25 s.
  Run(0.1f);
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 1.0f);
  Run(0.15f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(PauseScreenTest, ItsTextsAreInRussianWhenRussianIsStored) {
  Build(1);
  pause->Show();
  Node& root = pause->node();
  EXPECT_EQ(TextAt(root, "Safe/Panel/Title"), "Пауза");
  EXPECT_EQ(TextAt(root, "Safe/Panel/Resume/Label"), "Продолжить");
  EXPECT_EQ(TextAt(root, "Safe/Panel/Quit/Label"), "Сохранить и выйти");
  EXPECT_EQ(TextAt(root, "Safe/Panel/Sound/Title"), "Звук");
  EXPECT_EQ(TextAt(root, "Safe/Panel/Sound/Track/State"), "Вкл.");
}

TEST_F(PauseScreenTest, ItsTextsAreInEnglishByDefault) {
  Build();
  pause->Show();
  Node& root = pause->node();
  EXPECT_EQ(TextAt(root, "Safe/Panel/Title"), "Paused");
  EXPECT_EQ(TextAt(root, "Safe/Panel/Resume/Label"), "Resume");
  EXPECT_EQ(TextAt(root, "Safe/Panel/Quit/Label"), "Save and quit");
  EXPECT_EQ(TextAt(root, "Safe/Panel/Sound/Title"), "Sound");
  EXPECT_EQ(TextAt(root, "Safe/Panel/Sound/Track/State"), "On");
}

TEST_F(PauseScreenTest, ResumeUnpausesAndClosesItAndTheHudComesBack) {
  Build();
  pause->Show();
  Run(0.3f);
  Tap(CentreOf(pause->node(), "Safe/Panel/Resume"));
  EXPECT_EQ(resumes, 1);
  // The resume handler unpauses before it calls Close, so the game runs again while the screen is
  // still fading out.
  EXPECT_FLOAT_EQ(game.runtime().timeScale(), 1.0f);
  EXPECT_TRUE(hud->show());
  EXPECT_TRUE(pause->show());  // fading out
  Run(0.25f);
  EXPECT_FALSE(pause->show());
  EXPECT_EQ(navigation->activeController(), hud);
}

TEST_F(PauseScreenTest, QuitHidesTheButtonsAtOnceAndCallsBackAfterTheFade) {
  Build();
  pause->Show();
  Run(0.3f);
  Tap(CentreOf(pause->node(), "Safe/Panel/Quit"));
  // The panel goes as soon as Hide starts, which leaves no button to press a second time during
  // the fade.
  EXPECT_FALSE(pause->node().Find("Safe/Panel")->activeSelf());
  EXPECT_FLOAT_EQ(game.runtime().timeScale(), 1.0f);
  // quits is raised by the callback given to Hide, not by the click, so it stays 0 until the fade
  // is over.
  EXPECT_EQ(quits, 0);
  Run(0.25f);
  EXPECT_EQ(quits, 1);
  Run(0.5f);
  EXPECT_EQ(quits, 1);
}

TEST_F(PauseScreenTest, ShowingItAgainWhileItIsUpDoesNotStackItTwice) {
  Build();
  pause->Show();
  pause->Show();
  // Two entries are the display below and the pause screen once. With a second entry for the pause
  // screen, the single Close of the resume handler would leave one behind.
  EXPECT_EQ(navigation->stack().size(), 2u);
  Run(0.3f);
  Tap(CentreOf(pause->node(), "Safe/Panel/Resume"));
  Run(0.3f);
  EXPECT_FALSE(pause->show());
  EXPECT_TRUE(hud->show());
}

TEST_F(PauseScreenTest, HideWithoutAnAnimationCallsBackAtOnce) {
  Build();
  pause->hideAnimation = nullptr;
  int called = 0;
  // Hide is called on a screen that was never shown, and no frame runs before the check, so the
  // callback must come within the call.
  pause->Hide([&] { ++called; });
  EXPECT_EQ(called, 1);
}

TEST_F(PauseScreenTest, TheSoundSwitchFlipsTheStoredSwitchAndTheListener) {
  Build();
  pause->Show();
  Run(0.3f);
  const glm::vec2 sound = CentreOf(pause->node(), "Safe/Panel/Sound");
  Tap(sound);
  // The fallback is the opposite of the expected value, here 1 against 0 and below 0 against 1, so
  // a key that was never written fails the check.
  EXPECT_EQ(game.store().GetInt(UISounds::SOUND_KEY, 1), 0);
  EXPECT_FLOAT_EQ(game.audio().masterVolume(), 0.0f);
  EXPECT_EQ(TextAt(pause->node(), "Safe/Panel/Sound/Track/State"), "Off");
  Tap(sound);
  EXPECT_EQ(game.store().GetInt(UISounds::SOUND_KEY, 0), 1);
  EXPECT_FLOAT_EQ(game.audio().masterVolume(), 1.0f);
  EXPECT_EQ(TextAt(pause->node(), "Safe/Panel/Sound/Track/State"), "On");

  // The switch shows the stored state when the screen is shown again.
  game.store().SetInt(UISounds::SOUND_KEY, 0);
  pause->Close();
  Run(0.3f);
  pause->Show();
  EXPECT_EQ(TextAt(pause->node(), "Safe/Panel/Sound/Track/State"), "Off");
}

TEST_F(PauseScreenTest, TheBackKeyResumesButNotWhileItFadesIn) {
  Build();
  pause->Show();
  // Pressed straight after Show, while the fade-in runs: the key must be ignored and not saved up,
  // or resumes would reach 2 with the second press.
  Key(Key::Escape);
  EXPECT_EQ(resumes, 0);
  Run(0.3f);
  Key(Key::Escape);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(navigation->activeController(), hud);
}

TEST_F(PauseScreenTest, TheKeyboardMovesTheFocusAndPressesTheFocusedButton) {
  Build();
  pause->Show();
  Run(0.3f);
  Key(Key::Down);  // the first key shows the focus on the first button
  EXPECT_TRUE(pause->node().Find("Safe/Panel/Resume/Focus")->activeSelf());
  Key(Key::Down);
  EXPECT_FALSE(pause->node().Find("Safe/Panel/Resume/Focus")->activeSelf());
  EXPECT_TRUE(pause->node().Find("Safe/Panel/Quit/Focus")->activeSelf());
  // Up takes the focus from Quit back to Resume, so Enter must raise resumes.
  Key(Key::Up);
  Key(Key::Enter);
  EXPECT_EQ(resumes, 1);
}

TEST_F(PauseScreenTest, ItPlaysItsClipsForOpeningAndButtons) {
  Build();
  JsonErrors errors;
  ASSERT_TRUE(game.audio().LoadClip(test::ContentDir() / "sounds" / "ButtonClick.json", errors).has_value());
  // Counted after the clip is loaded and before Show, so the checks below measure only what the
  // screen starts.
  const int before = game.silentAudio().startedCount();
  pause->Show();
  game.Run(1, FRAME);
  EXPECT_EQ(game.silentAudio().startedCount(), before + 1);
  Run(0.3f);
  Tap(CentreOf(pause->node(), "Safe/Panel/Resume"));
  // The button's click and the screen's closing.
  EXPECT_EQ(game.silentAudio().startedCount(), before + 3);
}

// The screen's sounds go through the sound manager's interface source: its opening, each button's
// click and its closing, each heard once.
TEST_F(PauseScreenTest, ItsOpeningButtonsAndClosingSoundThroughTheSoundManager) {
  Build();
  const auto sounding = [&](const char* clip) { return test::Sounding(game.audio(), game.silentAudio(), clip); };
  pause->Show();
  EXPECT_EQ(sounding("ScreenOpen"), 1);
  Run(0.3f);
  Tap(CentreOf(pause->node(), "Safe/Panel/Sound"));
  Tap(CentreOf(pause->node(), "Safe/Panel/Sound"));
  EXPECT_EQ(sounding("ButtonClick"), 2) << "off and on again, each press clicks (the first one unheard)";
  // Half a second lets the two switch clicks end, so the next count of ButtonClick finds only the
  // one from Resume.
  Run(0.5f);
  Tap(CentreOf(pause->node(), "Safe/Panel/Resume"));
  EXPECT_EQ(sounding("ButtonClick"), 1);
  EXPECT_EQ(sounding("ScreenClose"), 1);
  // One-shots stop with their source: these were the interface source's.
  SoundManager* manager = SoundManager::Find(game.runtime());
  ASSERT_TRUE(manager && manager->uiSoundSource);
  manager->uiSoundSource->Stop();
  game.Run(1, FRAME);
  EXPECT_EQ(sounding("ButtonClick") + sounding("ScreenClose"), 0);
}

// Off, the switch silences every sound, effects and music alike, and the manager reports it.
TEST_F(PauseScreenTest, TheSoundSwitchOffSilencesTheEffects) {
  Build();
  pause->Show();
  Run(0.3f);
  SoundManager* manager = SoundManager::Find(game.runtime());
  ASSERT_NE(manager, nullptr);
  Tap(CentreOf(pause->node(), "Safe/Panel/Sound"));
  EXPECT_FALSE(manager->sound());
  manager->PlaySoundEffect("Hit");
  game.Run(1, FRAME);
  // Without a voice the loop below would check nothing and still pass. An effect played while the
  // sound is off still starts a voice, at volume 0.
  ASSERT_FALSE(game.silentAudio().ActiveVoices().empty());
  for (const SilentAudio::Voice& voice : game.silentAudio().ActiveVoices()) EXPECT_EQ(voice.volume, 0.0f);
  Tap(CentreOf(pause->node(), "Safe/Panel/Sound"));
  EXPECT_TRUE(manager->sound());
  manager->PlaySoundEffect("Hit");
  game.Run(1, FRAME);
  // Takes the last voice in the list as the effect just played; earlier ones may still be active.
  EXPECT_GT(game.silentAudio().ActiveVoices().back().volume, 0.0f);
}

}  // namespace
}  // namespace lf
