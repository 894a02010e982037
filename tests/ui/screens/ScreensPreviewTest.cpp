// The development scene "ScreensPreview" runs headless: it opens with the pause screen, resumes
// with the back key, then shows the defeat screen on K and closes it through its callback.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "support/GameTestRuntime.h"
#include "ui/framework/UICanvasController.h"
#include "ui/screens/UIDefeatScreen.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf {
namespace {

void Press(test::GameTestRuntime& game, Key key) {
  game.input().SetKey(key, true);
  game.Run(1);
  game.input().SetKey(key, false);
  game.Run(1);
}

TEST(ScreensPreviewTest, OpensWithThePauseScreenAndShowsTheDefeatScreenOnK) {
  test::GameTestRuntime game;
  ASSERT_TRUE(game.runtime().LoadSceneNow("ScreensPreview"));
  game.Run(30);
  auto* pause = UICanvasController::Find<UIPauseScreen>(game.runtime());
  auto* defeat = UICanvasController::Find<UIDefeatScreen>(game.runtime());
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(defeat, nullptr);
  EXPECT_TRUE(pause->show());
  EXPECT_FLOAT_EQ(game.runtime().timeScale(), 0.0f);

  Press(game, Key::Escape);
  game.Run(30);
  EXPECT_FALSE(pause->show());
  EXPECT_FLOAT_EQ(game.runtime().timeScale(), 1.0f);

  Press(game, Key::K);
  EXPECT_TRUE(defeat->show());
  game.Run(70);
  LogCapture capture;
  Press(game, Key::Escape);
  game.Run(30);
  EXPECT_TRUE(capture.Contains("ScreensPreview: resurrected"));
  EXPECT_FALSE(defeat->show());
}

}  // namespace
}  // namespace lf
