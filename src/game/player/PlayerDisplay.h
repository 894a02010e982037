// The display's state as the player controller decides it (PlayerDisplayState), each change passed
// on to the display when one is installed (the runtime's PlayerHud service).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/player/PlayerHud.h"

namespace lf {

class PlayerQuickSlots;
class Runtime;

class PlayerDisplay {
 public:
  float notificationRate = 0.25f;  // below this health or energy rate the warning runs

  void Bind(Runtime& runtime) { runtime_ = &runtime; }
  // The installed display, or nullptr.
  PlayerHud* hud() const;
  const PlayerDisplayState& state() const { return state_; }

  void Show();
  void Close();
  // The health and energy rates; a warning starts once below notificationRate and stops at or above.
  void SetHealthRate(float rate);
  void SetEnergyRate(float rate);
  void StopWarnings();
  void SetUseButton(std::optional<InteractionType> type);
  // Pressable only when available with progress exactly 1.
  void SetSkillButton(bool available, float progress);
  void SetStatsPointsButton(bool available, bool blink);
  void UpdateFloor(const std::string& title, int floorIndex);
  // The hero's line for `seconds`; an empty text hides it.
  void SetSpeech(const std::string& text, float seconds);
  void SetScenarioPanel(bool shown, float progress);
  void SetQuickSlots(const PlayerQuickSlots& slots);
  void SetEquipmentConditions(std::vector<float> conditions);
  // Passed on only when it changed.
  void SetCoins(int coins);
  // Counts the line's time down; hides it when it is over.
  void Tick(float deltaTime);

 private:
  void SendWarnings() const;

  Runtime* runtime_ = nullptr;  // the scene's runtime, which outlives the controller
  PlayerDisplayState state_;
};

}  // namespace lf
