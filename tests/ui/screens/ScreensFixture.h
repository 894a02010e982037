// The shipped pause and defeat screen templates on the headless game runtime, over a navigation
// controller whose bottom screen stands in for the heads-up display, wired as the player
// controller wires them (pause while the pause screen shows, resume closes it, quit hides it).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/localization/Localizator.h"
#include "core/scenes/Game.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIAnimation.h"
#include "support/GameTestRuntime.h"
#include "ui/framework/UICanvasController.h"
#include "ui/framework/UINavigationController.h"
#include "ui/screens/UIDefeatScreen.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf::test {

class ScreensFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  // language: 0 English, 1 Russian (stored before the lookup is first made).
  void Build(int language = 0) {
    game.store().SetInt(Localizator::LANGUAGE_KEY, language);
    Runtime& r = game.runtime();
    Scene& scene = r.scene();
    scene.BeginBuild();
    Node* hudNode = scene.CreateNode("Hud");
    hudNode->AddComponent<UiCanvas>();
    hud = hudNode->AddComponent<UICanvasController>();
    navigation = scene.CreateNode("Navigation")->AddComponent<UINavigationController>();
    navigation->defaultController = hud;
    hud->rootControler = navigation;
    scene.EndBuild();
    Node* pauseNode = r.Instantiate("UIPauseScreen");
    Node* defeatNode = r.Instantiate("UIDefeatScreen");
    ASSERT_NE(pauseNode, nullptr);
    ASSERT_NE(defeatNode, nullptr);
    pause = pauseNode->GetComponent<UIPauseScreen>();
    defeat = defeatNode->GetComponent<UIDefeatScreen>();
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

  void Run(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) game.Run(1, FRAME);
  }
  // The centre of a node's rectangle in screen pixels.
  glm::vec2 CentreOf(Node& root, const std::string& path) {
    Node* node = root.Find(path);
    EXPECT_NE(node, nullptr) << path;
    if (!node) return glm::vec2(-1.0f);
    const std::optional<ScreenRect> rect = node->GetComponent<UiRect>()->screenRect();
    return rect ? glm::vec2(rect->x + rect->width / 2, rect->y + rect->height / 2) : glm::vec2(-1.0f);
  }
  void Tap(glm::vec2 at) {
    game.input().PointerDown(1, PointerKind::Touch, at);
    game.input().PointerUp(1, at);
    game.Run(1, FRAME);
  }
  void Key(lf::Key key) {
    game.input().SetKey(key, true);
    game.Run(1, FRAME);
    game.input().SetKey(key, false);
    game.Run(1, FRAME);
  }
  std::string TextAt(Node& root, const std::string& path) {
    Node* node = root.Find(path);
    EXPECT_NE(node, nullptr) << path;
    const UiText* text = node ? node->GetComponent<UiText>() : nullptr;
    return text ? text->text : std::string();
  }

  GameTestRuntime game;
  UICanvasController* hud = nullptr;
  UINavigationController* navigation = nullptr;
  UIPauseScreen* pause = nullptr;
  UIDefeatScreen* defeat = nullptr;
  int resumes = 0;
  int quits = 0;
  std::vector<Subscription> subscriptions;
};

}  // namespace lf::test
