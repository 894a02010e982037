// The heads-up display joined to the player controller: installed as the runtime's PlayerHud
// service, it passes what the controller decides to the scene's UIHudScreen, and the display's
// controls (joystick, buttons, quick slots) and its appearing back to the controller. It also tells
// the key hints which device the player used last.
#pragma once

#include <set>

#include "game/player/PlayerHud.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class PlayerController;
class UIHudScreen;

class PlayerHudLink : public Component, public PlayerHud {
 public:
  Weak<UIHudScreen> hud;           // the scene's display when not set
  Weak<PlayerController> player;   // the scene's player controller when not set

  // PlayerHud.
  void Show() override;
  void Close() override;
  void SetHealthRate(float rate) override;
  void SetEnergyRate(float rate) override;
  void SetWarnings(bool health, bool energy) override;
  void SetUseButton(std::optional<InteractionType> type) override;
  void SetSkillButton(bool available, float progress) override;
  void SetStatsPointsButton(bool available, bool blink) override;
  void UpdateFloor(const std::string& title, int floorIndex) override;
  void ShowSpeech(const std::string& text, float seconds) override;
  void SetScenarioPanel(bool shown, float progress) override;
  void SetQuickSlot(int slot, const ItemInfo* item, int count) override;
  TextureHandle QuickSlotIcon(int slot) override;
  void SetCoins(int coins) override;
  void UpdateEquipmentConditions(const std::vector<float>& conditions) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Finds the display and the controller and subscribes to the display's controls, once.
  UIHudScreen* Bind();
  // The whole state at once: the display appeared and may have missed calls while it was away.
  void ShowState(const PlayerDisplayState& state);

  SubscriptionSet hudEvents_;
  std::set<int> pictures_;  // slots whose item picture was drawn into their button
  bool bound_ = false;
};

}  // namespace lf
