// The defeat screen from its template: its button is locked for enableDelay seconds of unscaled
// time, then a press locks it again, fades to black and calls back exactly once.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "presentation/sound/SoundManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIAnimation.h"

namespace lf {
namespace {

// Builds the defeat screen once, then drives it with taps, keys and simulated time and reads back
// its lock, its fade and the number of callbacks. Build has to come before Show, as the fixture's
// screen pointers start out null. Each run follows the same path: Show locks the button, time
// opens it, a press locks it again and starts the fade, and the end of the fade runs the callback.
// The last test follows the music through the same path.
class DefeatScreenTest : public test::ScreensFixture {
 protected:
  glm::vec2 Button() { return CentreOf(defeat->node(), "Safe/Panel/Confirm"); }
};

TEST_F(DefeatScreenTest, TheButtonUnlocksAfterTheDelayAndThePressCallsBackOnceAfterTheFade) {
  // The delay counts real time, also with the game paused.
  for (const float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    test::ScreensFixture::game.runtime().SetTimeScale(timeScale);
    // The second pass reuses the screen of the first, so Show must lock the button again after a
    // finished run.
    if (!defeat) Build();
    int called = 0;
    defeat->Show([&] { ++called; });
    EXPECT_TRUE(defeat->show());
    EXPECT_FALSE(hud->show());
    EXPECT_FALSE(defeat->buttonEnabled());

    // Locked after 0.5 s and open after 1.0 s: the template's delay has to end between these two
    // checks.
    Run(0.5f);
    Tap(Button());
    EXPECT_FALSE(defeat->buttonEnabled());
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(defeat->fadeAnimation->isPlaying());

    Run(0.5f);
    EXPECT_TRUE(defeat->buttonEnabled());
    Tap(Button());
    EXPECT_FALSE(defeat->buttonEnabled());
    EXPECT_TRUE(defeat->fadeAnimation->isPlaying());
    EXPECT_EQ(called, 0);
    // This tap lands during the fade, when the button is locked again, so it must not add a second
    // call.
    Tap(Button());
    Run(0.3f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(defeat->node().Find("Fade")->GetComponent<UiImage>()->color.a, 1.0f);
    // 1.5 s is longer than the delay, so a delay that started over after the press would unlock
    // the button and the tap would raise called to 2.
    Run(1.5f);
    Tap(Button());
    EXPECT_EQ(called, 1);
    defeat->Close();
    Run(0.3f);
  }
}

TEST_F(DefeatScreenTest, ItRaisesNoAppearEventAndItsTextsAreLocalised) {
  Build(1);
  int appeared = 0;
  Subscription s = defeat->onAppear.Subscribe([&](UIController&) { ++appeared; });
  defeat->Show([] {});
  EXPECT_EQ(appeared, 0);
  EXPECT_EQ(TextAt(defeat->node(), "Safe/Panel/Title"), "Вы пали");
  EXPECT_EQ(TextAt(defeat->node(), "Safe/Panel/Confirm/Label"), "Вернуться в город");
  EXPECT_FALSE(TextAt(defeat->node(), "Safe/Panel/Description").empty());
}

TEST_F(DefeatScreenTest, TheBackKeyAndEnterConfirmOnlyOnceUnlocked) {
  Build();
  int called = 0;
  defeat->Show([&] { ++called; });
  // These keys fall inside the delay. They must be dropped, not kept until the unlock, so called
  // is still 0 at 0.5 s.
  Key(Key::Escape);
  Key(Key::Enter);
  Key(Key::Enter);
  Run(0.5f);
  EXPECT_EQ(called, 0);
  // 0.5 + 0.6 = 1.1 s takes the screen past its delay; the 0.3 s after the key covers the fade.
  Run(0.6f);
  Key(Key::Escape);
  Run(0.3f);
  EXPECT_EQ(called, 1);
}

TEST_F(DefeatScreenTest, WithoutAFadeTheCallbackRunsAtOnce) {
  Build();
  defeat->fadeAnimation = nullptr;
  defeat->enableDelay = 0.0f;
  int called = 0;
  defeat->Show([&] { ++called; });
  // Even with a delay of 0 the test gives the screen one frame before it expects the button to be
  // open.
  game.Run(1, FRAME);
  ASSERT_TRUE(defeat->buttonEnabled());
  // No frame runs between Confirm and the check, so without a fade the callback must come from
  // inside the call itself.
  defeat->Confirm();
  EXPECT_EQ(called, 1);
  defeat->Confirm();
  EXPECT_EQ(called, 1);
}

// The defeat jingle replaces the background theme once, without looping; after the press the theme
// it replaced comes back.
TEST_F(DefeatScreenTest, ItPlaysTheDefeatThemeOnceAndGivesTheThemeBeforeBack) {
  Build();
  SoundManager* manager = SoundManager::Find(game.runtime());
  ASSERT_NE(manager, nullptr);
  manager->SetBackgroundTheme("ThemeCavesCalm");
  manager->WaitForMusic();
  const TrackSystem::Track* calm = manager->trackSystem.activeTrack();
  ASSERT_NE(calm, nullptr);

  defeat->Show([] {});
  manager->WaitForMusic();
  const TrackSystem::Track* jingle = manager->trackSystem.activeTrack();
  ASSERT_NE(jingle, nullptr);
  EXPECT_NE(jingle, calm);
  EXPECT_EQ(jingle->audioClip(), "ThemeDefeat");
  EXPECT_FALSE(jingle->loop());

  Run(1.1f);
  Tap(CentreOf(defeat->node(), "Safe/Panel/Confirm"));
  Run(0.5f);
  // Compares pointers: the same track has to become active again, not a new one playing the same
  // clip.
  EXPECT_EQ(manager->trackSystem.activeTrack(), calm);
  EXPECT_EQ(calm->audioClip(), "ThemeCavesCalm");
}

}  // namespace
}  // namespace lf
