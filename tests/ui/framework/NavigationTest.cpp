// The screen stack: pushing hides the screen below, popping the top shows it again, closing a
// screen that is not on top only takes it out; animations keep a closing screen visible.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "platform/ui/UiCanvasGroup.h"
#include "ui/framework/UIAlphaAnimation.h"

namespace lf {
namespace {

using test::RecordingScreen;

// Pushes and closes recording screens on one navigation controller and checks three things
// together: the stack from bottom to top, which canvases are shown, and the order of the logged
// events. Show and Close on a screen go through its rootControler, so the screens are built with
// that link in place. The log is shared by all screens of the fixture, which makes the order
// between two screens visible. Tests clear it after their preparation so that they compare only
// the step they are about.
class NavigationTest : public test::ScreenFixture {
 protected:
  // [HUD] with two more screens ready to push.
  void SetUp() override {
    hud = AddScreen("Hud", nullptr);
    navigation = AddNavigation(hud);
    // The display was made before the controller that takes it as default, so its link back can
    // only be set now.
    hud->rootControler = navigation;
    inventory = AddScreen("Inventory", navigation);
    pause = AddScreen("Pause", navigation);
    // Drops whatever the set-up logged, so that a test starts from an empty log.
    log.clear();
  }

  std::vector<UIController*> Stack() const { return navigation->stack(); }

  RecordingScreen* hud = nullptr;
  RecordingScreen* inventory = nullptr;
  RecordingScreen* pause = nullptr;
  UINavigationController* navigation = nullptr;
};

TEST_F(NavigationTest, TheDefaultScreenIsVisibleFromTheStartWithoutEvents) {
  EXPECT_TRUE(hud->show());
  EXPECT_FALSE(inventory->show());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(navigation->activeController(), hud);
}

TEST_F(NavigationTest, ShowHidesTheScreenBelowAndCloseShowsItAgain) {
  int hudAppeared = 0;
  Subscription appeared = hud->onAppear.Subscribe([&](UIController&) { ++hudAppeared; });
  int showed = 0, closed = 0;
  Subscription s1 = inventory->onShowed.Subscribe([&](UICanvasController&) { ++showed; });
  Subscription s2 = inventory->onClosed.Subscribe([&](UICanvasController&) { ++closed; });

  inventory->Show();
  EXPECT_FALSE(hud->show());
  EXPECT_TRUE(inventory->show());
  EXPECT_EQ(Stack(), (std::vector<UIController*>{hud, inventory}));
  // The lower screen has finished disappearing before the new one begins to appear; closing runs
  // the same order the other way round.
  EXPECT_EQ(log, (std::vector<std::string>{"Hud:will-disappear", "Hud:did-disappear", "Inventory:will-appear",
                                           "Inventory:did-appear"}));
  EXPECT_EQ(showed, 1);

  log.clear();
  inventory->Close();
  EXPECT_TRUE(hud->show());
  EXPECT_FALSE(inventory->show());
  EXPECT_EQ(hudAppeared, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Stack(), (std::vector<UIController*>{hud}));
  EXPECT_EQ(log, (std::vector<std::string>{"Inventory:will-disappear", "Inventory:did-disappear", "Hud:will-appear",
                                           "Hud:did-appear"}));
}

TEST_F(NavigationTest, ClosingAScreenBelowTheTopOnlyTakesItOut) {
  inventory->Show();
  pause->Show();
  log.clear();

  // Inventory is already hidden under Pause, so taking it out raises no appear or disappear event
  // on any screen.
  inventory->Close();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(pause->show());
  EXPECT_FALSE(hud->show());
  // Its canvas stays as it was (hidden under the top one).
  EXPECT_FALSE(inventory->show());
  EXPECT_EQ(Stack(), (std::vector<UIController*>{hud, pause}));

  // Inventory left the stack earlier, so the screen uncovered here is the display and not the one
  // that used to lie directly below.
  pause->Close();
  EXPECT_TRUE(hud->show());
  EXPECT_FALSE(inventory->show());
  EXPECT_EQ(Stack(), (std::vector<UIController*>{hud}));
}

TEST_F(NavigationTest, ClosingAScreenThatIsNotOnTheStackChangesNothingButStillReports) {
  int closed = 0;
  Subscription s = pause->onClosed.Subscribe([&](UICanvasController&) { ++closed; });
  // Pause was not shown before, so there is nothing to pop, yet onClosed still fires for those who
  // wait for it.
  pause->Close();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(hud->show());
  EXPECT_EQ(Stack(), (std::vector<UIController*>{hud}));
  EXPECT_TRUE(log.empty());
}

TEST_F(NavigationTest, AScreenWithoutANavigationControllerOnlyRaisesItsEvents) {
  RecordingScreen* loose = AddScreen("Loose", nullptr);
  int showed = 0;
  Subscription s = loose->onShowed.Subscribe([&](UICanvasController&) { ++showed; });
  loose->Show();
  EXPECT_EQ(showed, 1);
  // Showing the canvas is the navigation controller's work; with no controller the event fires and
  // the canvas stays hidden.
  EXPECT_FALSE(loose->show());
  EXPECT_TRUE(hud->show());
}

TEST_F(NavigationTest, AScreenFindsTheScenesNavigationControllerWhenAskedTo) {
  RecordingScreen* found = AddScreen("Found", nullptr);
  // With a null root and this flag set, Show has to look up the scene's controller and push onto
  // it.
  found->findNavigation = true;
  found->Show();
  EXPECT_EQ(navigation->activeController(), found);
  EXPECT_FALSE(hud->show());
}

TEST_F(NavigationTest, TheHiddenCanvasIsNotDrawn) {
  AddImage(inventory->node(), "Panel", test::Stretch(), {1, 0, 0, 1});
  Frame();
  // The only image belongs to the hidden screen, so no quad may be drawn; once it is shown there
  // is exactly one.
  EXPECT_TRUE(quads().empty());
  inventory->Show();
  Frame();
  EXPECT_EQ(quads().size(), 1u);
}

// A screen with a fade-out stays visible until the fade ends; showing it again meanwhile stops the
// fade and keeps it visible.
TEST_F(NavigationTest, ADisappearAnimationKeepsTheScreenVisibleUntilItEnds) {
  inventory->node().AddComponent<UiCanvasGroup>();
  auto* fadeOut = inventory->node().AddComponent<UIAlphaAnimation>();
  fadeOut->startAlpha = 1.0f;
  fadeOut->endAlpha = 0.0f;
  fadeOut->time = 0.2f;
  inventory->disappearAnimation = fadeOut;

  inventory->Show();
  inventory->Close();
  // Both screens are visible during the fade: the display comes back at once while Inventory is
  // still going out.
  EXPECT_TRUE(inventory->show());
  EXPECT_TRUE(hud->show());
  Frame(0.1f);
  EXPECT_TRUE(inventory->show());
  // 0.1 + 0.15 = 0.25 s is past the 0.2 s fade, so the canvas is now hidden.
  Frame(0.15f);
  EXPECT_FALSE(inventory->show());

  inventory->Show();
  inventory->Close();
  Frame(0.1f);
  inventory->Show();
  EXPECT_FALSE(fadeOut->isPlaying());
  // Counted from the Close this makes 0.3 s, longer than the fade. A fade still running, or its
  // end callback, would have hidden the screen by now.
  Frame(0.2f);
  EXPECT_TRUE(inventory->show());
}

TEST_F(NavigationTest, ADestroyedScreenLeavesTheStack) {
  inventory->Show();
  pause->Show();
  // The top screen goes away without Close; a frame later the stack must no longer hold it, and
  // the next Close has to work as usual.
  pause->node().Destroy();
  Frame();
  EXPECT_EQ(navigation->activeController(), inventory);
  inventory->Close();
  EXPECT_TRUE(hud->show());
}

}  // namespace
}  // namespace lf
