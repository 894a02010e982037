// Screen animations run on unscaled time (they play while the game is paused), complete with their
// callback once, stop without it, and leave a faded panel taking touches only at the end.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvasGroup.h"
#include "ui/framework/UIAlphaAnimation.h"
#include "ui/framework/UIBlinkAnimation.h"
#include "ui/framework/UIFadeAnimation.h"
#include "ui/framework/UIMoveAnimation.h"

namespace lf {
namespace {

using test::At;
using test::Stretch;

// Plays each screen animation by hand-stepped frames with the game's time scale at zero. A test
// builds a small canvas, sets the animation's fields, calls Play, then advances with Frame and
// reads the result from the animated widget, the callback count and isPlaying. Fields are set
// before Play, and the steps are chosen so that the expected values can be worked out from elapsed
// time.
class AnimationTest : public test::ScreenFixture {
 protected:
  // With a scale of zero the scaled delta stays 0, so an animation that read it would never move
  // and the tests would fail.
  void SetUp() override { runtime().SetTimeScale(0.0f); }
};

TEST_F(AnimationTest, AnAlphaFadeRunsWhilePausedAndTakesTouchesOnlyAtTheEnd) {
  UiCanvas* under = AddCanvas("Under", 0);
  Node* buttonNode = AddWidget(under->node(), "Button", Stretch());
  buttonNode->AddComponent<UiImage>();
  auto* below = buttonNode->AddComponent<UiButton>();
  int belowClicks = 0;
  Subscription s = below->onClick.Subscribe([&](UiButton&) { ++belowClicks; });

  UiCanvas* canvas = AddCanvas("Panel", 1);
  auto* group = canvas->node().AddComponent<UiCanvasGroup>();
  // The stretched image lies over the button on a higher canvas, so whether a tap reaches the
  // button depends on the group's blocksRaycasts.
  AddImage(canvas->node(), "Back", Stretch());
  auto* fade = canvas->node().AddComponent<UIAlphaAnimation>();
  fade->startAlpha = 0.0f;
  fade->endAlpha = 1.0f;
  fade->blocksRaycasts = false;
  fade->time = 0.2f;
  int done = 0;
  fade->Play([&] { ++done; });
  // Play applies the start state at once, before any frame has run.
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocksRaycasts);

  Frame(0.1f);
  EXPECT_EQ(runtime().time().deltaTime, 0.0f);
  // 0.1 of 0.2 seconds is half way from 0 to 1.
  EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
  Tap({400, 300});
  EXPECT_EQ(belowClicks, 1);  // the fading panel lets the touch through
  EXPECT_EQ(done, 0);

  Frame(0.1f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_FALSE(fade->isPlaying());
  EXPECT_EQ(done, 1);
  Tap({400, 300});
  EXPECT_EQ(belowClicks, 1);  // now the panel takes it
  // A long frame after the end must not run the callback again.
  Frame(1.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(AnimationTest, StopForgetsTheCallbackAndCompleteCallsItOnce) {
  UiCanvas* canvas = AddCanvas("Panel");
  canvas->node().AddComponent<UiCanvasGroup>();
  auto* fade = canvas->node().AddComponent<UIAlphaAnimation>();
  int done = 0;
  fade->Play([&] { ++done; });
  fade->Stop();
  Frame(1.0f);
  EXPECT_EQ(done, 0);
  fade->Play([&] { ++done; });
  fade->Complete();
  // The first Complete ends the animation and uses up the callback, so the second finds nothing to
  // call.
  fade->Complete();
  EXPECT_EQ(done, 1);
}

TEST_F(AnimationTest, ACallbackMayPlayTheAnimationAgain) {
  UiCanvas* canvas = AddCanvas("Panel");
  canvas->node().AddComponent<UiCanvasGroup>();
  auto* fade = canvas->node().AddComponent<UIAlphaAnimation>();
  fade->time = 0.1f;
  int rounds = 0;
  // The function captures itself by reference so that it can pass itself on; it must outlive the
  // frames below. Rounds 1 and 2 start a new play and round 3 does not. This works only if
  // finishing doesn't wipe the play begun inside the callback.
  std::function<void()> again = [&] {
    if (++rounds < 3) fade->Play(again);
  };
  fade->Play(again);
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(fade->isPlaying());
}

TEST_F(AnimationTest, AColourFadeFollowsItsCurveOnAllFourChannels) {
  UiCanvas* canvas = AddCanvas("Fade");
  UiImage* image = AddImage(canvas->node(), "Black", Stretch());
  auto* fade = image->node().AddComponent<UIFadeAnimation>();
  fade->startColor = {0, 0, 0, 0};
  fade->endColor = {1, 0.5f, 0, 1};
  fade->time = 1.0f;
  fade->fadeCurve.ease = UiEase::Curve;
  // The half-second frame lands exactly on the middle key, so the curve gives 0.2 however it
  // interpolates between keys: red is 0.2 * 1, green 0.2 * 0.5 = 0.1, alpha 0.2.
  fade->fadeCurve.keys.keys = {{0.0f, 0.0f}, {0.5f, 0.2f}, {1.0f, 1.0f}};
  bool done = false;
  fade->Play([&] { done = true; });
  EXPECT_EQ(image->color, glm::vec4(0, 0, 0, 0));
  Frame(0.5f);
  EXPECT_NEAR(image->color.r, 0.2f, 1e-5f);
  EXPECT_NEAR(image->color.g, 0.1f, 1e-5f);
  EXPECT_NEAR(image->color.a, 0.2f, 1e-5f);
  // Runs to 1.1 seconds, past the end, so the colour has to stop at endColor and not overshoot.
  Frame(0.6f);
  EXPECT_EQ(image->color, glm::vec4(1, 0.5f, 0, 1));
  EXPECT_TRUE(done);
}

TEST_F(AnimationTest, AMoveKeepsPositionsUntilTheFirstFrameAndEndsExactly) {
  UiCanvas* canvas = AddCanvas("Slide");
  // Starts at x = 7, away from the element's start of -100, to show that Play alone does not move
  // the panel.
  Node* panel = AddWidget(canvas->node(), "Panel", At(7, 0, 100, 100));
  auto* move = canvas->node().AddComponent<UIMoveAnimation>();
  move->time = 0.4f;
  UIMoveAnimation::Element element;
  element.view = panel->GetComponent<UiRect>();
  element.startPosition = {-100, 0};
  element.endPosition = {100, 50};
  move->elements.push_back(element);
  move->Play();
  EXPECT_EQ(panel->GetComponent<UiRect>()->layout.anchoredPosition, glm::vec2(7, 0));
  Frame(0.1f);
  // A quarter of 0.4 seconds has passed: -100 + 0.25 * 200 = -50.
  EXPECT_NEAR(panel->GetComponent<UiRect>()->layout.anchoredPosition.x, -50.0f, 1e-4f);
  Frame(0.5f);
  EXPECT_EQ(panel->GetComponent<UiRect>()->layout.anchoredPosition, glm::vec2(100, 50));
  EXPECT_FALSE(move->isPlaying());
}

TEST_F(AnimationTest, ABlinkChangesToTheHighlightFirstAndStopsOnTheDefault) {
  UiCanvas* canvas = AddCanvas("Blink");
  UiImage* image = AddImage(canvas->node(), "Icon", Stretch());
  auto* blink = image->node().AddComponent<UIBlinkAnimation>();
  blink->defaultColor = {1, 1, 1, 1};
  blink->highlightColor = {1, 0, 0, 1};
  blink->speed = 2.0f;  // a change every half second
  blink->Play();
  // Changes fall at 0.5, 1.0 and 1.5 seconds. The frames stop at 0.3, 0.6, 1.1 and 1.6, clear of
  // those moments, so rounding can't flip a result.
  Frame(0.3f);
  EXPECT_EQ(image->color, blink->defaultColor);
  Frame(0.3f);
  EXPECT_EQ(image->color, blink->highlightColor);
  EXPECT_TRUE(blink->isHighlighted());
  Frame(0.5f);
  EXPECT_EQ(image->color, blink->defaultColor);
  Frame(0.5f);
  EXPECT_EQ(image->color, blink->highlightColor);
  // Stopped while highlighted, so the return to the default colour is visible at once, without
  // waiting for a frame.
  blink->Stop();
  EXPECT_EQ(image->color, blink->defaultColor);
  Frame(0.5f);
  EXPECT_EQ(image->color, blink->defaultColor);
}

}  // namespace
}  // namespace lf
