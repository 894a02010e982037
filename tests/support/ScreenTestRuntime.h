// The base of the screen tests' fixtures: the headless game runtime with a navigation controller
// whose bottom screen stands in for the display, the shipped screen templates made on it, and the
// taps, keys and reads a player's eye would make.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/localization/Localizator.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/GameTestRuntime.h"
#include "ui/framework/UICanvasController.h"
#include "ui/framework/UINavigationController.h"

namespace lf::test {

class ScreenTestRuntime : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  // The language stored before the lookup is first made (0 English, 1 Russian), then the stack:
  // "Hud" (a bare screen on its canvas) at the bottom of "Navigation".
  void BuildStack(int language) {
    game.store().SetInt(Localizator::LANGUAGE_KEY, language);
    Scene& scene = game.runtime().scene();
    scene.BeginBuild();
    Node* hudNode = scene.CreateNode("Hud");
    hudNode->AddComponent<UiCanvas>();
    hud = hudNode->AddComponent<UICanvasController>();
    navigation = scene.CreateNode("Navigation")->AddComponent<UINavigationController>();
    navigation->defaultController = hud;
    hud->rootControler = navigation;
    scene.EndBuild();
  }

  // The screen of type T on a copy of the template; nullptr (and a failure) without one.
  template <typename T>
  T* Make(const char* templateName) {
    Node* node = game.runtime().Instantiate(templateName);
    EXPECT_NE(node, nullptr) << templateName;
    T* screen = node ? node->GetComponent<T>() : nullptr;
    EXPECT_NE(screen, nullptr) << templateName;
    return screen;
  }

  void Run(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) game.Run(1, FRAME);
  }
  // The node at the path under the screen (the screen's own node, and a failure, when none).
  Node& At(UICanvasController& screen, const std::string& path) {
    Node* node = screen.node().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? *node : screen.node();
  }
  // The centre of a node's rectangle in screen pixels (-1, -1 when it has none on screen).
  glm::vec2 CentreOf(Node& node) {
    const std::optional<ScreenRect> rect = node.GetComponent<UiRect>()->screenRect();
    return rect ? glm::vec2(rect->x + rect->width / 2, rect->y + rect->height / 2) : glm::vec2(-1.0f);
  }
  glm::vec2 CentreOf(Node& root, const std::string& path) {
    Node* node = root.Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? CentreOf(*node) : glm::vec2(-1.0f);
  }
  // A touch down and up at the point, then a frame.
  void Tap(glm::vec2 at) {
    game.input().PointerDown(1, PointerKind::Touch, at);
    game.input().PointerUp(1, at);
    game.Run(1, FRAME);
  }
  void Tap(Node& node) { Tap(CentreOf(node)); }
  // The key pressed for a frame and released for a frame.
  void Key(lf::Key key) {
    game.input().SetKey(key, true);
    game.Run(1, FRAME);
    game.input().SetKey(key, false);
    game.Run(1, FRAME);
  }
  // The text at the path ("" when there is none).
  std::string TextAt(Node& root, const std::string& path) {
    Node* node = root.Find(path);
    EXPECT_NE(node, nullptr) << path;
    const UiText* text = node ? node->GetComponent<UiText>() : nullptr;
    return text ? text->text : std::string();
  }
  std::string TextAt(UICanvasController& screen, const std::string& path) { return TextAt(screen.node(), path); }
  bool ActiveAt(UICanvasController& screen, const std::string& path) { return At(screen, path).activeInHierarchy(); }

  GameTestRuntime game;
  UICanvasController* hud = nullptr;
  UINavigationController* navigation = nullptr;
};

}  // namespace lf::test
