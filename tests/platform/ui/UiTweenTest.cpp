// Tweens run on unscaled time, so screens fade and slide while the game is paused.
#include "platform/ui/UiTween.h"

#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

using test::At;
using test::Stretch;

class UiTweenTest : public test::UiFixture {};

TEST_F(UiTweenTest, FadesInWhileTheGameIsPaused) {
  // Scaled time stands still from here on. A tween that counted deltaTime would never leave its
  // start value.
  runtime().SetTimeScale(0.0f);
  UiCanvas* canvas = AddCanvas("Pause");
  auto* group = canvas->node().AddComponent<UiCanvasGroup>();
  AddImage(canvas->node(), "Dim", Stretch(), {0, 0, 0, 1});
  auto* tween = canvas->node().AddComponent<UiTween>();
  tween->property = UiTweenProperty::Alpha;
  tween->from = glm::vec4(0.0f);
  tween->to = glm::vec4(1.0f);
  tween->duration = 0.5f;
  tween->ease = UiEase::Linear;
  int completed = 0, called = 0;
  Subscription done = tween->onComplete.Subscribe([&](UiTween&) { ++completed; });
  tween->Play([&] { ++called; });
  // Play() puts the start value in place itself, before any frame, so the screen can't show one
  // frame of the old alpha.
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);

  for (int i = 0; i < 3; ++i) Frame(0.1f);
  EXPECT_EQ(runtime().time().deltaTime, 0.0f);
  // Three frames of 0.1 s are 0.3 / 0.5 = 0.6 of the way, and with a linear ease the alpha is the
  // same number.
  EXPECT_NEAR(group->alpha, 0.6f, 1e-5f);
  EXPECT_TRUE(tween->isPlaying());
  ASSERT_EQ(quads().size(), 1u);
  EXPECT_NEAR(quads()[0].color.a, 0.6f, 1e-5f);

  // This makes 0.6 s in all, past the 0.5 s duration. The alpha stops at 1, and the frames after
  // the end don't complete the tween again.
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_FALSE(tween->isPlaying());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(called, 1);
}

TEST_F(UiTweenTest, SlidesAPanelAlongItsEase) {
  runtime().SetTimeScale(0.0f);
  UiCanvas* canvas = AddCanvas("Inventory");
  Node* panel = AddWidget(canvas->node(), "Panel", At(0, 0, 200, 200));
  auto* tween = panel->AddComponent<UiTween>();
  tween->property = UiTweenProperty::AnchoredPosition;
  tween->from = {-200, 0, 0, 0};
  tween->to = {0, 0, 0, 0};
  tween->duration = 1.0f;
  tween->ease = UiEase::EaseOut;
  tween->Play();
  Frame(0.5f);
  // Halfway in time, easing out has covered 1 - (1 - 0.5)² = 0.75 of the distance, so the panel is
  // at -200 + 150 = -50.
  EXPECT_NEAR(panel->GetComponent<UiRect>()->layout.anchoredPosition.x, -200.0f + 200.0f * 0.75f, 1e-4f);
  tween->Stop();
  // Stop() leaves the panel where it was, without a jump to either end, and later frames don't
  // move it.
  Frame(1.0f);
  EXPECT_NEAR(panel->GetComponent<UiRect>()->layout.anchoredPosition.x, -50.0f, 1e-4f);
}

TEST_F(UiTweenTest, EasesAndCurves) {
  LinearCurve<float> curve;
  curve.keys = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
  EXPECT_FLOAT_EQ(EaseValue(UiEase::Linear, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(UiEase::EaseIn, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(UiEase::EaseOut, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EaseValue(UiEase::EaseInOut, 0.5f), 0.5f);
  // Between the keys (0, 0) and (0.5, 1) a time of 0.25 is halfway, which gives 0.5.
  EXPECT_FLOAT_EQ(EaseValue(UiEase::Curve, 0.25f, curve), 0.5f);
  EXPECT_FLOAT_EQ(EaseValue(UiEase::Curve, 0.25f), 0.25f);  // no keys: linear
  // A time past the end is held at 1, so a long frame can't overshoot the target.
  EXPECT_FLOAT_EQ(EaseValue(UiEase::EaseOut, 3.0f), 1.0f);
}

TEST_F(UiTweenTest, ZeroDurationCompletesAtOnceAndMissingTargetsAreReported) {
  UiCanvas* canvas = AddCanvas("Screen");
  auto* image = AddImage(canvas->node(), "Flash", Stretch());
  auto* flash = image->node().AddComponent<UiTween>();
  flash->property = UiTweenProperty::Color;
  flash->to = {1, 0, 0, 1};
  // With no duration there is no fraction of time to compute. Play() sets the end value and
  // finishes within the call, so no frame is needed.
  flash->duration = 0.0f;
  flash->Play();
  EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(flash->isPlaying());

  LogCapture log;
  // A bare node with no group, rectangle or graphic. Playing on it must not leave a tween running;
  // it ends with a message that names the node.
  auto* orphan = runtime().scene().CreateNode("Orphan")->AddComponent<UiTween>();
  orphan->Play();
  Frame();
  EXPECT_FALSE(orphan->isPlaying());
  EXPECT_TRUE(log.Contains("UiTween on \"Orphan\" has nothing to animate (no canvas group, rect or graphic)"));
}

}  // namespace
}  // namespace lf
