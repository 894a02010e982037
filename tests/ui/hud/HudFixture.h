// The shipped heads-up display template on the headless game runtime, pushed on a navigation
// controller with the pause screen next to it, the interface icons installed, and helpers to
// touch its controls and run frames of the real loop.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "core/localization/Localizator.h"
#include "core/scenes/Game.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSpriteAtlas.h"
#include "platform/ui/UiText.h"
#include "support/GameTestRuntime.h"
#include "ui/framework/UINavigationController.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/icons/UiIconSheet.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf::test {

// Runs the HUD on a headless runtime for the tests that derive from it. Build has to come first,
// because Record and the path helpers go through the hud pointer it fills. Record subscribes to
// the screen's events, so directions and presses gather whatever it raises from then on. Tap and
// Key feed the runtime's input and step frames; a test then reads presses, clearing it first when
// only the next action matters.
class HudFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  // language: 0 English, 1 Russian. The display is shown and its appear animation has run.
  void Build(int language = 0, bool settle = true) {
    // Language and atlas are in place before the templates are instantiated, so components can
    // find them while they are being built.
    game.store().SetInt(Localizator::LANGUAGE_KEY, language);
    Runtime& r = game.runtime();
    InstallIcons(game.renderer(), atlas);
    r.SetService<UiSpriteAtlas>(&atlas);
    Scene& scene = r.scene();
    scene.BeginBuild();
    navigation = scene.CreateNode("Navigation")->AddComponent<UINavigationController>();
    scene.EndBuild();
    Node* hudNode = r.Instantiate("UIHud");
    // A failed ASSERT returns from Build alone; the calling test carries on with the pointers set
    // so far.
    ASSERT_NE(hudNode, nullptr);
    hud = hudNode->GetComponent<UIHudScreen>();
    ASSERT_NE(hud, nullptr);
    Node* pauseNode = r.Instantiate("UIPauseScreen");
    ASSERT_NE(pauseNode, nullptr);
    pause = pauseNode->GetComponent<UIPauseScreen>();
    // Subscribed before Show, so events raised while the display appears are recorded too.
    Record();
    hud->Show();
    if (settle) Run(0.5f);
  }

  void Record() {
    subscriptions.push_back(hud->onDirectionUpdate.Subscribe([this](glm::vec3 d) { directions.push_back(d); }));
    const auto count = [this](Event<>& event, const char* name) {
      subscriptions.push_back(event.Subscribe([this, name] { presses.emplace_back(name); }));
    };
    count(hud->onAttackPressed, "attack");
    count(hud->onSkillPressed, "skill");
    count(hud->onUsePressed, "use");
    count(hud->onInventoryPressed, "inventory");
    count(hud->onStatsPointsPressed, "stats");
    count(hud->onPausePressed, "pause");
  }

  ~HudFixture() override {
    // Dropped while the vectors they append to still exist. The atlas service is cleared next
    // because atlas, declared after game, is destroyed before it.
    subscriptions.clear();
    game.runtime().SetService<UiSpriteAtlas>(nullptr);
  }

  void Run(float seconds) {
    // The margin absorbs rounding in the summed t: 0.5 s takes 30 frames, where a sum just short
    // of 0.5 would otherwise add a 31st.
    for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) game.Run(1, FRAME);
  }
  Node& At(const std::string& path) {
    Node* node = hud->node().Find(path);
    EXPECT_NE(node, nullptr) << path;
    // The failure above is not fatal, so the root node stands in to keep the reference valid.
    return node ? *node : hud->node();
  }
  ScreenRect RectOf(const std::string& path) {
    const std::optional<ScreenRect> rect = At(path).GetComponent<UiRect>()->screenRect();
    EXPECT_TRUE(rect.has_value()) << path;
    return rect.value_or(ScreenRect{});
  }
  glm::vec2 CentreOf(const std::string& path) {
    const ScreenRect rect = RectOf(path);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
  }
  void Tap(const std::string& path, PointerId id = 1) { TapAt(CentreOf(path), id); }
  void TapAt(glm::vec2 at, PointerId id = 1) {
    game.input().PointerDown(id, PointerKind::Touch, at);
    // Both halves of the tap arrive before the single frame that follows.
    game.input().PointerUp(id, at);
    game.Run(1, FRAME);
  }
  void Key(lf::Key key) {
    // Press and release get a frame each, so the key is down for one frame and up for the next.
    game.input().SetKey(key, true);
    game.Run(1, FRAME);
    game.input().SetKey(key, false);
    game.Run(1, FRAME);
  }
  int Presses(const std::string& name) const {
    return static_cast<int>(std::count(presses.begin(), presses.end(), name));
  }

  GameTestRuntime game;
  UiSpriteAtlas atlas;
  UINavigationController* navigation = nullptr;
  UIHudScreen* hud = nullptr;
  UIPauseScreen* pause = nullptr;
  std::vector<glm::vec3> directions;
  std::vector<std::string> presses;
  std::vector<Subscription> subscriptions;
};

}  // namespace lf::test
