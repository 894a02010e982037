// The screens preview scene's driver.
#include "ui/preview/ScreensPreviewController.h"

#include "core/localization/Localizator.h"
#include "core/scenes/Game.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UICanvasController.h"
#include "ui/framework/UINavigationController.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/screens/UIDefeatScreen.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf {

void ScreensPreviewController::BuildStandIn() {
  Scene& scene = runtime().scene();
  scene.BeginBuild();
  Node* root = scene.CreateNode("GameStandIn");
  root->AddComponent<UiCanvas>();
  hud_ = root->AddComponent<UICanvasController>();
  Node* floor = scene.CreateNode("Floor", root);
  floor->AddComponent<UiRect>()->layout = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  floor->AddComponent<UiImage>()->color = {0.33f, 0.27f, 0.2f, 1.0f};
  Node* caption = scene.CreateNode("Caption", root);
  caption->AddComponent<UiRect>()->layout = {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 90}};
  auto* text = caption->AddComponent<UiText>();
  text->text = "P / Start: pause    K: defeat    L: language\nP / Start: пауза    K: поражение    L: язык";
  text->fontSize = 24;
  navigation_ = scene.CreateNode("Navigation")->AddComponent<UINavigationController>();
  navigation_->defaultController = hud_.Get();
  hud_->rootControler = navigation_.Get();
  scene.EndBuild();
}

bool ScreensPreviewController::BuildHud() {
  Scene& scene = runtime().scene();
  scene.BeginBuild();
  Node* root = scene.CreateNode("GameStandIn");
  root->AddComponent<UiCanvas>()->sortOrder = -10;
  Node* floor = scene.CreateNode("Floor", root);
  floor->AddComponent<UiRect>()->layout = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  floor->AddComponent<UiImage>()->color = {0.2f, 0.17f, 0.13f, 1.0f};
  navigation_ = scene.CreateNode("Navigation")->AddComponent<UINavigationController>();
  scene.EndBuild();
  Node* hudNode = runtime().Instantiate("UIHud");
  UIHudScreen* hud = hudNode ? hudNode->GetComponent<UIHudScreen>() : nullptr;
  if (!hud) return false;
  hud_ = hud;
  FillHud(*hud);
  // Start creates the pause screen only after this method returns, so pause_ is read at the press
  // and not captured now.
  Track(hud->onPausePressed.Subscribe([this] {
    if (UIPauseScreen* pause = pause_.Get()) pause->Show();
  }));
  hud->Show();
  return true;
}

void ScreensPreviewController::FillHud(UIHudScreen& hud) const {
  hud.UpdateFloor(Localizator::GetTextByTag(runtime(), "level1.title"), 0);
  hud.SetHealthRate(0.22f);
  hud.SetEnergyRate(0.64f);
  hud.SetWarnings(true, false);
  hud.SetCoins(1234);
  hud.SetSkillButton(true, 0.62f);
  hud.SetUseButton(1);
  hud.SetStatsPointsButton(true, true);
  hud.SetQuickSlot(0, true, 3);
  hud.SetQuickSlot(1, true, 1);
  hud.SetScenarioPanel(true, 0.4f);
  const float conditions[] = {0.1f, 0.6f, 0.8f, 1.0f};
  hud.UpdateEquipmentConditions(conditions);
  const Localizator* localizator = Localizator::Find(runtime());
  // Index 1 is taken as Russian; without a localizator the English line is used. The line is
  // chosen once here, so pressing L later leaves it as it is.
  const bool russian = localizator && localizator->language() == 1;
  hud.ShowSpeech(russian ? "Дверь заперта. Где-то здесь должен быть рычаг." : "The door is locked. There must be a lever somewhere.",
                 600.0f);
}

void ScreensPreviewController::Start() {
  const bool withHud = runtime().settings().SceneOption("--hud").has_value() && BuildHud();
  if (!withHud) BuildStandIn();
  Node* pause = runtime().Instantiate("UIPauseScreen");
  Node* defeat = runtime().Instantiate("UIDefeatScreen");
  pause_ = pause ? pause->GetComponent<UIPauseScreen>() : nullptr;
  defeat_ = defeat ? defeat->GetComponent<UIDefeatScreen>() : nullptr;
  // Wired before the first Show, so the opening appearance already pauses the game through
  // onAppear.
  Wire();
  // Open with the pause screen up, so a screenshot of the scene shows it (the display alone with --hud).
  if (withHud) return;
  if (UIPauseScreen* shown = pause_.Get()) shown->Show();
}

void ScreensPreviewController::Wire() {
  if (UIPauseScreen* pause = pause_.Get()) {
    Track(pause->onAppear.Subscribe([this](UIController&) { Game::SetPause(runtime(), true); }));
    Track(pause->onDisappear.Subscribe([this](UIController&) { Game::SetPause(runtime(), false); }));
    // Resume lifts the pause itself before closing; onDisappear then sets the same value again.
    Track(pause->onResumeClicked.Subscribe([this](UIPauseScreen& screen) {
      Game::SetPause(runtime(), false);
      screen.Close();
    }));
    Track(pause->onQuitClicked.Subscribe([this](UIPauseScreen& screen) {
      Game::SetPause(runtime(), false);
      // The game would save and load the menu here; the preview closes the screen again.
      screen.Hide([this] {
        Log::Info("ScreensPreview: quit");
        // Hide may call back later, so the screen is looked up again instead of keeping the
        // reference.
        if (UIPauseScreen* shown = pause_.Get()) shown->Close();
      });
    }));
  }
}

void ScreensPreviewController::Update(float /*deltaTime*/) {
  const InputState* input = runtime().Service<InputState>();
  UINavigationController* navigation = navigation_.Get();
  // An open screen makes another controller active, so no key here can stack a second screen on
  // it.
  if (!input || !navigation || navigation->activeController() != hud_.Get()) return;
  // At most one action per frame: with P and K pressed together, only the pause screen opens.
  if (input->KeyWentDown(Key::P) || input->gamepad().button(GamepadButton::Start).wentDown) {
    if (UIPauseScreen* pause = pause_.Get()) pause->Show();
  } else if (input->KeyWentDown(Key::K)) {
    if (UIDefeatScreen* defeat = defeat_.Get()) {
      defeat->Show([this] {
        Log::Info("ScreensPreview: resurrected");
        if (UIDefeatScreen* shown = defeat_.Get()) shown->Close();
      });
    }
  } else if (input->KeyWentDown(Key::L)) {
    if (Localizator* localizator = Localizator::Find(runtime())) {
      // Switches between indices 0 and 1: 0 gives 1, and 1 gives (1 + 1) % 2 = 0.
      localizator->SetLanguage((localizator->language() + 1) % 2);
    }
  }
}

}  // namespace lf
