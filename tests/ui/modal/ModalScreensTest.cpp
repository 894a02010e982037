// The rest, cutscene, fade and confirmation screens from their shipped templates over a stand-in
// for the heads-up display: each runs on unscaled time, calls back once, and gives the display back
// when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/GameTestRuntime.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UICanvasController.h"
#include "ui/framework/UINavigationController.h"
#include "ui/modal/UIConfirmDialog.h"
#include "ui/modal/UICutsceneScreen.h"
#include "ui/modal/UIFadeScreen.h"
#include "ui/modal/UIRestScreen.h"

namespace lf {
namespace {

// Each test opens one screen over a bare display, moves time on in fixed frames and counts
// callbacks just before and just after the moment they are due. The navigation controller has the
// display as its default, so closing the screen must bring the display back. Closing is the
// business of whoever opened the screen: the rest's callback does it itself, while the cutscene
// and the dialog stay open until Close is called.
constexpr float FRAME = 1.0f / 60.0f;

class ModalScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene& scene = game.runtime().scene();
    scene.BeginBuild();
    Node* hudNode = scene.CreateNode("Hud");
    hudNode->AddComponent<UiCanvas>();
    hud = hudNode->AddComponent<UICanvasController>();
    navigation = scene.CreateNode("Navigation")->AddComponent<UINavigationController>();
    navigation->defaultController = hud;
    hud->rootControler = navigation;
    scene.EndBuild();
    Run(0.1f);
  }

  // Records a failure and returns null when the template is missing, so callers assert the pointer
  // before using it.
  template <typename Screen>
  Screen* Make(const char* templateName) {
    Node* node = game.runtime().Instantiate(templateName);
    EXPECT_NE(node, nullptr) << templateName;
    return node ? node->GetComponent<Screen>() : nullptr;
  }

  void Run(float seconds) {
    // The small tolerance keeps rounding in the summed steps from adding a frame: 0.1 s is meant
    // to be 6 frames, not 7. A time that is no whole number of frames is rounded up, so 0.01 s
    // runs one.
    for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) game.Run(1, FRAME);
  }

  // Without a rectangle the point is (-1, -1), off the screen, so a tap there presses nothing and
  // the checks after it fail.
  glm::vec2 CentreOf(Node& root, const std::string& path) {
    Node* node = root.Find(path);
    EXPECT_NE(node, nullptr) << path;
    const std::optional<ScreenRect> rect = node ? node->GetComponent<UiRect>()->screenRect() : std::nullopt;
    return rect ? glm::vec2(rect->x + rect->width / 2, rect->y + rect->height / 2) : glm::vec2(-1.0f);
  }

  void Tap(glm::vec2 at) {
    game.input().PointerDown(1, PointerKind::Touch, at);
    game.input().PointerUp(1, at);
    game.Run(1, FRAME);
  }

  test::GameTestRuntime game;
  UICanvasController* hud = nullptr;
  UINavigationController* navigation = nullptr;
};

TEST_F(ModalScreensTest, ARestLastsItsTimeAndCallsBackOnceAlsoWhilePaused) {
  UIRestScreen* rest = Make<UIRestScreen>("UIRestScreen");
  ASSERT_NE(rest, nullptr);
  rest->restClip.clear();  // timed by its fallback: the test runtime has no music
  rest->fallbackTime = 1.0f;
  // With the time scale at zero, a screen counting scaled time would never fade in or finish its
  // rest.
  game.runtime().SetTimeScale(0.0f);
  int rested = 0;
  rest->Show([&] {
    ++rested;
    rest->Close();
  });
  EXPECT_TRUE(rest->show());
  EXPECT_FALSE(hud->show()) << "the display is covered";
  EXPECT_FALSE(rest->resting()) << "the rest starts once the screen has faded in";
  // The fade has to end within these 0.7 s for the rest to be running. Its 1 s then ends within
  // the next second, and the last second shows that no further callback comes.
  Run(0.7f);
  EXPECT_TRUE(rest->resting());
  EXPECT_EQ(rested, 0);
  Run(1.0f);
  EXPECT_EQ(rested, 1);
  Run(1.0f);
  EXPECT_EQ(rested, 1) << "once per rest";
  EXPECT_TRUE(hud->show()) << "the display is back";
}

TEST_F(ModalScreensTest, TheCutsceneShowsItsTitleUntilClosedOrCallsBackAfterItsTime) {
  UICutsceneScreen* cutscene = Make<UICutsceneScreen>("UICutsceneScreen");
  ASSERT_NE(cutscene, nullptr);
  cutscene->Show("The Rat King");
  cutscene->Show("The Rat King");  // asked twice: one entry on the stack
  Run(0.5f);
  ASSERT_NE(cutscene->titleView.Get(), nullptr);
  EXPECT_EQ(cutscene->titleView->text, "The Rat King");
  EXPECT_TRUE(cutscene->show());
  cutscene->Close();
  Run(0.5f);
  EXPECT_FALSE(cutscene->show());
  EXPECT_TRUE(hud->show()) << "a single close uncovers the display";

  // The same screen is used again with the timed form, which must clear the old title. The
  // callback is due at 0.5 s, so it is looked for at 0.4 s and at 0.6 s.
  int called = 0;
  cutscene->Show(0.5f, [&] { ++called; });
  EXPECT_EQ(cutscene->titleView->text, "");
  Run(0.4f);
  EXPECT_EQ(called, 0);
  Run(0.2f);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(cutscene->show()) << "the timed form leaves closing to its owner";
}

// The bounds are loose: the callback must come after 0.3 s and by 0.6 s, and the extra half second
// shows that it does not repeat.
TEST_F(ModalScreensTest, TheFadeCallsBackWhenItHasFadedIn) {
  UIFadeScreen* fade = Make<UIFadeScreen>("UIFadeScreen");
  ASSERT_NE(fade, nullptr);
  int called = 0;
  fade->Show([&] { ++called; });
  Run(0.3f);
  EXPECT_EQ(called, 0);
  Run(0.3f);
  EXPECT_EQ(called, 1);
  Run(0.5f);
  EXPECT_EQ(called, 1);
}

TEST_F(ModalScreensTest, TheConfirmationAnswersAndStaysOpenUntilItsOwnerClosesIt) {
  UIConfirmDialog* dialog = Make<UIConfirmDialog>("UIConfirmDialog");
  ASSERT_NE(dialog, nullptr);
  std::vector<bool> answers;
  // The title borrows the tag of the Yes button, whose text is known, to show that tags are looked
  // up and not printed as they are.
  dialog->ShowWithLocalization("confirm.yes", "confirm.no", [&](bool yes) { answers.push_back(yes); });
  Run(0.3f);
  ASSERT_NE(dialog->confirmButton.Get(), nullptr);
  EXPECT_EQ(dialog->titleText->text, "Yes") << "the title's tag, localised";
  Tap(CentreOf(dialog->node(), "Safe/Panel/No"));
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(dialog->show()) << "a refusal leaves the dialog open";
  // The second tap works because the refusal left the dialog open. Each press adds one answer, so
  // the owner must be ready for more than one until it calls Close.
  Tap(CentreOf(dialog->node(), "Safe/Panel/Yes"));
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  dialog->Close();
  Run(0.3f);
  EXPECT_FALSE(dialog->show());
  EXPECT_TRUE(hud->show());
}

}  // namespace
}  // namespace lf
