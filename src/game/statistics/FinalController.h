// The driver of the "Credits" scene: the final theme, the completed game's play time and counters
// with its score on the final screen, and back to the menu behind a fade.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "ui/menu/UIFinalScreen.h"

namespace lf {

class ComponentRegistry;
class UIFadeScreen;

class FinalController : public Component {
 public:
  struct ScoreController {
    int pointsPerRoom = 5;
    int pointsPerKill = 1;

    // rooms × pointsPerRoom + kills × pointsPerKill; chests, traps and time do not count. Counts
    // below zero (a damaged save) count as zero, and the sum stops at the largest int.
    int GetScore(int rooms, int kills) const;
  };

  Weak<UIFinalScreen> finalScreen;  // default: the scene's
  Weak<UIFadeScreen> fadeScreen;    // default: the scene's
  std::string finalTheme = "ThemeFinal";
  ScoreController scoreController;

  // What the final screen shows for the selected game.
  UIFinalScreen::Statistics Statistics() const;

  // "finalTheme", "pointsPerRoom", "pointsPerKill".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;

 private:
  void BackToMenu();

  bool leaving_ = false;
};

// "FinalController", "StatisticController", "PlayerSocialController".
void RegisterStatisticComponents(ComponentRegistry& registry);

}  // namespace lf
