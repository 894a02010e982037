// The heads-up display of the play scenes: the movement joystick, the attack, skill and use
// buttons, the inventory, stat-points and pause buttons, the quick slots, the health and energy
// bars with their warnings, the scenario's progress, the worn equipment's condition, the coins,
// the location's caption and the hero's speech. It holds no game logic: its controls raise events
// and the player controller tells it what to show.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/events/Event.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UIBlinkButton.h"
#include "ui/framework/UICanvasController.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

class UiImage;
class UiText;
class UICoinsView;
class UIEquipmentConditionPanel;
class UIHeroDialogView;
class UIHeroInfoPanel;
class UIJoystick;
class UIKeyHints;
class UIQuickSlotsPanel;
class UIScenarioInfoPanel;

class UIHudScreen : public UICanvasController {
 public:
  static constexpr const char* FLOOR_TAG = "floor";

  // The joystick's direction on the ground: (x, 0, y), the joystick's up is the world's forward z.
  Event<glm::vec3> onDirectionUpdate;
  Event<> onAttackPressed;
  Event<> onSkillPressed;
  Event<> onUsePressed;
  Event<> onInventoryPressed;
  Event<> onStatsPointsPressed;
  Event<> onPausePressed;

  Weak<UIJoystick> moveJoystick;
  Weak<UICustomButton> attackButton;
  Weak<UICustomButton> skillButton;
  Weak<UICustomButton> useButton;
  Weak<UICustomButton> inventoryButton;
  Weak<UICustomButton> pauseButton;
  Weak<UIBlinkButton> statsPointsButton;
  Weak<UIHeroInfoPanel> infoPanel;
  Weak<UIScenarioInfoPanel> scenarioPanel;
  Weak<UIQuickSlotsPanel> quickSlotsPanel;
  Weak<UIEquipmentConditionPanel> equipmentConditionPanel;
  Weak<UIHeroDialogView> dialogView;
  Weak<UICoinsView> coinsView;
  Weak<UIKeyHints> keyHints;
  Weak<UiText> floorText;
  Weak<UiImage> useButtonIcon;    // shows actionsIcons[type] (default: the use button's image)
  Weak<UiImage> skillCooldownView;  // the skill's radial fill (default: the skill button's image)
  std::vector<std::string> actionsIcons;  // sprite names by InteractionType (Exit 0 .. Rest 5)

  // Pushes the display; nothing while it is already on the stack.
  void Show() override;

  // The use button takes actionsIcons[type] when there is one (else keeps its icon) and becomes
  // interactable. HideUseButton leaves it on screen, not interactable.
  void SetUseButton(int type);
  void HideUseButton();
  // Interactable only when available and progress is exactly 1; the sweep shows progress.
  void SetSkillButton(bool available, float progress);
  void SetStatsPointsButton(bool available, bool blink);
  // "{title} - {floor} {floorIndex + 1}", or the title alone for floorIndex < 0 (the town).
  void UpdateFloor(const std::string& locationTitle, int floorIndex);
  // The caption UpdateFloor writes (pure: the localised word for "floor" given).
  static std::string FloorCaption(const std::string& locationTitle, const std::string& floorWord, int floorIndex);

  // The player controller's other calls, passed to the widgets.
  void SetHealthRate(float rate);
  void SetEnergyRate(float rate);
  // Starts a warning that is not playing, stops one that is.
  void SetWarnings(bool health, bool energy);
  // An empty text hides the speech.
  void ShowSpeech(const std::string& text, float seconds);
  void SetScenarioPanel(bool shown, float progress);
  // No item: the slot's button is hidden; else shown with the count (the badge from 2 on).
  void SetQuickSlot(int slot, bool hasItem, int count);
  void UpdateEquipmentConditions(std::span<const float> conditions);
  void SetCoins(int coins);

  // The moveJoystick, the buttons, the panels ... (nodes), "floorText", "useButtonIcon",
  // "skillCooldownView", "actionsIcons" (sprite names), and the screen fields.
  void Configure(const ComponentConfig& config) override;
  // The caption's word for "floor" and the key hints in the new language (the location's title
  // is the player controller's to give again).
  void OnLanguageChanged() override;

 protected:
  // True unless the appear or the disappear animation is playing; the back key pauses.
  bool handleEscapeButton() const override;
  void OnEscapeButton() override;
  // The arrows move the hero here, not a focus.
  bool handlesFocus() const override { return false; }
  void Awake() override;
  void ViewWillAppear() override;
  void ViewWillDisappear() override;

 private:
  void OnDirection(glm::vec2 value);
  void Bind(UICustomButton* button, Event<>& event);
  UiImage* useIcon() const;
  UiImage* skillSweep() const;

  // The caption as last given, for a change of language.
  std::string locationTitle_;
  int floorIndex_ = -1;
  bool floorGiven_ = false;
};

}  // namespace lf
