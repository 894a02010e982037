// What the player controller shows on the heads-up display, and the display's state as the player
// controller keeps it. The display (a screen built later) installs itself as the runtime's
// PlayerHud service; until then the state is kept all the same, so the display finds it filled in
// when it comes, and tests read it.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hero/inventory/ItemInfo.h"
#include "level/elements/InteractableElement.h"
#include "platform/render/RenderHandles.h"

namespace lf {

// Everything the display shows that the player controller decides.
struct PlayerDisplayState {
  bool shown = false;  // the display is up (the hero is placed and alive, no screen covers it)
  float healthRate = 1.0f;
  float energyRate = 1.0f;
  bool healthWarning = false;  // the low-health warning effect runs
  bool energyWarning = false;
  std::optional<InteractionType> useButton;  // the use button's kind; nothing: not usable
  bool skillAvailable = false;               // the skill button can be pressed
  float skillProgress = 0.0f;                // its cooldown sweep, 1 when ready
  bool statsPointsAvailable = false;         // unspent stat points exist
  bool statsPointsBlink = false;             // ... and they are new (a level was just gained)
  std::string locationTitle;
  int floorIndex = -1;           // -1 in the town
  std::string speech;            // the hero's line in its bubble; empty: none
  float speechTimer = 0.0f;      // seconds the line stays
  bool scenarioPanel = false;    // the room scenario's progress bar is up
  float scenarioProgress = 0.0f;
  std::map<int, ItemInfo> quickSlots;  // what each quick slot offers (slot 0 potions, 1 food)
  std::array<int, 2> quickSlotCounts{};  // how many of each slot's kind the backpack holds
  int coins = 0;
  std::vector<float> equipmentConditions;  // per equipment slot: the worn piece's wear, 0 when none
};

// The display's side of the calls. Every call follows a change of PlayerDisplayState; the
// display may also read the state whole when it appears. Its own controls (joystick, buttons,
// quick slots) call PlayerController::OnDirectionUpdate, OnAttackPressed, ... and its appearing
// calls PlayerController::OnHudAppear.
class PlayerHud {
 public:
  virtual ~PlayerHud() = default;
  virtual void Show() = 0;
  virtual void Close() = 0;
  virtual void SetHealthRate(float rate) = 0;
  virtual void SetEnergyRate(float rate) = 0;
  virtual void SetWarnings(bool health, bool energy) = 0;
  virtual void SetUseButton(std::optional<InteractionType> type) = 0;
  virtual void SetSkillButton(bool available, float progress) = 0;
  virtual void SetStatsPointsButton(bool available, bool blink) = 0;
  // floorIndex -1 is the town (the title alone).
  virtual void UpdateFloor(const std::string& title, int floorIndex) = 0;
  // An empty text hides the bubble.
  virtual void ShowSpeech(const std::string& text, float seconds) = 0;
  virtual void SetScenarioPanel(bool shown, float progress) = 0;
  // Nothing disables the slot's button; count is how many of its kind the backpack holds.
  virtual void SetQuickSlot(int slot, const ItemInfo* item, int count) = 0;
  // The picture the slot's button shows: the item is drawn into it when the slot takes another
  // item. None: no picture.
  virtual TextureHandle QuickSlotIcon(int /*slot*/) { return {}; }
  virtual void SetCoins(int coins) = 0;
  virtual void UpdateEquipmentConditions(const std::vector<float>& conditions) = 0;
};

}  // namespace lf
