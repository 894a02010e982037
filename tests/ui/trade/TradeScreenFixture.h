// The shipped trade and repair screen templates on the headless game runtime, over a navigation
// controller whose bottom screen stands in for the display, dealing between the real hero
// inventory and a trader's stock over the small test catalogue.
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
#include "trade/TradeFixture.h"
#include "ui/framework/UICanvasController.h"
#include "ui/framework/UINavigationController.h"
#include "ui/trade/UIRepairScreen.h"
#include "ui/trade/UITradeScreen.h"

namespace lf::test {

class TradeScreenFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  // language: 0 English, 1 Russian.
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
    Node* tradeNode = r.Instantiate("UITradeScreen");
    Node* repairNode = r.Instantiate("UIRepairScreen");
    ASSERT_NE(tradeNode, nullptr);
    ASSERT_NE(repairNode, nullptr);
    trade = tradeNode->GetComponent<UITradeScreen>();
    repair = repairNode->GetComponent<UIRepairScreen>();
    ASSERT_NE(trade, nullptr);
    ASSERT_NE(repair, nullptr);
    trade->SetResources(&world.resources);
    repair->SetResources(&world.resources);
    game.Run(1);
  }

  void ShowTrade() {
    trade->Show(world.inventory, world.stock, [this] { ++closedCount; });
    Run(0.3f);  // touches pass through while the screen fades in
  }
  void ShowRepair() {
    repair->Show(world.inventory, [this] { ++closedCount; });
    Run(0.3f);
  }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) game.Run(1, FRAME);
  }
  Node& At(UICanvasController& screen, const std::string& path) {
    Node* node = screen.node().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? *node : screen.node();
  }
  glm::vec2 CentreOf(Node& node) {
    const std::optional<ScreenRect> rect = node.GetComponent<UiRect>()->screenRect();
    return rect ? glm::vec2(rect->x + rect->width / 2, rect->y + rect->height / 2) : glm::vec2(-1.0f);
  }
  void Tap(Node& node) {
    const glm::vec2 at = CentreOf(node);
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
  std::string TextAt(UICanvasController& screen, const std::string& path) {
    const UiText* text = At(screen, path).GetComponent<UiText>();
    return text ? text->text : std::string();
  }
  bool ActiveAt(UICanvasController& screen, const std::string& path) { return At(screen, path).activeInHierarchy(); }

  GameTestRuntime game;
  TradeWorld world;
  UICanvasController* hud = nullptr;
  UINavigationController* navigation = nullptr;
  UITradeScreen* trade = nullptr;
  UIRepairScreen* repair = nullptr;
  int closedCount = 0;
};

}  // namespace lf::test
