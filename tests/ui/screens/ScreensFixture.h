// The shipped pause and defeat screen templates on the headless game runtime, over a navigation
// controller whose bottom screen stands in for the heads-up display, wired as the player
// controller wires them (pause while the pause screen shows, resume closes it, quit hides it).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/scenes/Game.h"
#include "support/ScreenTestRuntime.h"
#include "ui/framework/UIAnimation.h"
#include "ui/screens/UIDefeatScreen.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf::test {

class ScreensFixture : public ScreenTestRuntime {
 protected:
  // language: 0 English, 1 Russian (stored before the lookup is first made).
  void Build(int language = 0) {
    BuildStack(language);
    pause = Make<UIPauseScreen>("UIPauseScreen");
    defeat = Make<UIDefeatScreen>("UIDefeatScreen");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(defeat, nullptr);
    Wire();
  }

  void Wire() {
    subscriptions.push_back(pause->onAppear.Subscribe([this](UIController&) { Game::SetPause(game.runtime(), true); }));
    subscriptions.push_back(pause->onDisappear.Subscribe([this](UIController&) { Game::SetPause(game.runtime(), false); }));
    subscriptions.push_back(pause->onResumeClicked.Subscribe([this](UIPauseScreen& screen) {
      ++resumes;
      Game::SetPause(game.runtime(), false);
      screen.Close();
    }));
    subscriptions.push_back(pause->onQuitClicked.Subscribe([this](UIPauseScreen& screen) {
      Game::SetPause(game.runtime(), false);
      screen.Hide([this] { ++quits; });
    }));
  }

  UIPauseScreen* pause = nullptr;
  UIDefeatScreen* defeat = nullptr;
  int resumes = 0;
  int quits = 0;
  std::vector<Subscription> subscriptions;
};

}  // namespace lf::test
