// The heads-up display.
#include "ui/hud/UIHudScreen.h"

#include <algorithm>

#include "core/localization/Localizator.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UINavigationController.h"
#include "ui/hud/UICoinsView.h"
#include "ui/hud/UIEquipmentConditionPanel.h"
#include "ui/hud/UIHeroDialogView.h"
#include "ui/hud/UIHeroInfoPanel.h"
#include "ui/hud/UIJoystick.h"
#include "ui/hud/UIKeyHints.h"
#include "ui/hud/UIQuickSlotsPanel.h"
#include "ui/hud/UIScenarioInfoPanel.h"

namespace lf {

namespace {

// A missing animation counts as not playing, so a screen without one is not held up by it.
bool Playing(const Weak<UIAnimation>& animation) {
  const UIAnimation* playing = animation.Get();
  return playing && playing->isPlaying();
}

void SetInteractable(const Weak<UICustomButton>& button, bool value) {
  if (UICustomButton* found = button.Get()) found->SetDisable(!value);
}

// Acts on changes alone, so callers can pass the current state as often as they like. Without the
// isPlaying checks, repeated calls would restart the health sound and draw a new energy delay each
// time, and that delay might not run out.
void Warn(UIHeroInfoPanel::NotificationEffect& effect, bool on, Runtime& runtime) {
  if (on && !effect.isPlaying()) effect.Play(runtime);
  if (!on && effect.isPlaying()) effect.Stop(runtime);
}

}  // namespace

// Forwards a button's click to one of the screen's events. The event is captured by reference, so
// it must outlive the subscription; Awake passes the screen's own members. A missing button is
// skipped, and its event then has no click behind it.
void UIHudScreen::Bind(UICustomButton* button, Event<>& event) {
  if (!button) return;
  Track(button->onClick().Subscribe([&event](UiButton&) { event.Raise(); }));
}

void UIHudScreen::Awake() {
  UICanvasController::Awake();
  if (UIJoystick* joystick = moveJoystick.Get()) {
    Track(joystick->onValueChanged.Subscribe([this](glm::vec2 value) { OnDirection(value); }));
  }
  Bind(attackButton.Get(), onAttackPressed);
  Bind(skillButton.Get(), onSkillPressed);
  Bind(useButton.Get(), onUsePressed);
  Bind(inventoryButton.Get(), onInventoryPressed);
  Bind(statsPointsButton.Get(), onStatsPointsPressed);
  Bind(pauseButton.Get(), onPausePressed);
  // The use button starts disabled and waits for SetUseButton to enable it.
  HideUseButton();
}

void UIHudScreen::OnDirection(glm::vec2 value) {
  // Stick movement is ignored while the screen is not shown.
  if (!show()) return;
  // The stick's two axes are laid on the ground plane, its y becoming the world's z: (0.5, -1) is
  // raised as (0.5, 0, -1).
  onDirectionUpdate.Raise(glm::vec3(value.x, 0.0f, value.y));
}

// Without a navigation controller there is no stack to check, and the call goes straight to the
// base class.
void UIHudScreen::Show() {
  // Shown whenever the hero is placed: a second entry would outlive one Close.
  if (const UINavigationController* stack = navigation(); stack && stack->Contains(*this)) return;
  UICanvasController::Show();
}

void UIHudScreen::ViewWillAppear() {
  UICanvasController::ViewWillAppear();
  // The language may have changed under another screen.
  if (UIKeyHints* hints = keyHints.Get()) hints->Refresh();
}

void UIHudScreen::ViewWillDisappear() {
  // A drag cut short by a screen on top must not leave the knob pushed (its release goes nowhere).
  if (UIJoystick* joystick = moveJoystick.Get()) joystick->Reset();
  UICanvasController::ViewWillDisappear();
}

// An icon set explicitly wins; otherwise the image on the use button's own node serves. The result
// is null when neither exists, so callers must check it.
UiImage* UIHudScreen::useIcon() const {
  if (UiImage* set = useButtonIcon.Get()) return set;
  const UICustomButton* button = useButton.Get();
  return button ? button->node().GetComponent<UiImage>() : nullptr;
}

// Follows the same order as useIcon: the separate cooldown image first, then the skill button's
// own image, or null.
UiImage* UIHudScreen::skillSweep() const {
  if (UiImage* set = skillCooldownView.Get()) return set;
  const UICustomButton* button = skillButton.Get();
  return button ? button->node().GetComponent<UiImage>() : nullptr;
}

void UIHudScreen::SetUseButton(int type) {
  // A type outside the icon list leaves the previous icon in place, but the button is enabled all
  // the same.
  if (type >= 0 && type < static_cast<int>(actionsIcons.size())) {
    if (UiImage* icon = useIcon()) {
      icon->spriteName = actionsIcons[static_cast<std::size_t>(type)];
      icon->sprite = {};
    }
  }
  SetInteractable(useButton, true);
}

void UIHudScreen::HideUseButton() { SetInteractable(useButton, false); }

void UIHudScreen::SetSkillButton(bool available, float progress) {
  // Progress has to be exactly 1 for the button to work: at 0.99 it stays disabled even when the
  // skill is available. The clamp below affects just the drawn fill.
  SetInteractable(skillButton, available && progress == 1.0f);
  if (UiImage* sweep = skillSweep()) sweep->fill.amount = std::clamp(progress, 0.0f, 1.0f);
}

void UIHudScreen::SetStatsPointsButton(bool available, bool blink) {
  UIBlinkButton* button = statsPointsButton.Get();
  if (!button) return;
  button->SetDisable(!available);
  button->SetBlink(blink);
}

std::string UIHudScreen::FloorCaption(const std::string& locationTitle, const std::string& floorWord, int floorIndex) {
  // A negative index stands for a place without floors, and its title is shown alone.
  if (floorIndex < 0) return locationTitle;
  // No-break spaces keep "Floor 12" together and the dash with the title, so a caption too long
  // for its line breaks between the title and the floor.
  constexpr const char* NO_BREAK = "\u00A0";
  // The index counts from 0 and the caption from 1: "Cave", "Floor" and 11 give "Cave - Floor 12".
  // The plain space after the dash is the one place where these joins let the line break.
  return locationTitle + NO_BREAK + "- " + floorWord + NO_BREAK + std::to_string(floorIndex + 1);
}

void UIHudScreen::UpdateFloor(const std::string& locationTitle, int floorIndex) {
  // Kept before the text is looked up, so OnLanguageChanged can build the caption again from the
  // latest values even if there was no text widget at this call.
  locationTitle_ = locationTitle;
  floorIndex_ = floorIndex;
  floorGiven_ = true;
  UiText* text = floorText.Get();
  if (!text) return;
  // The floor word is translated at each call, while the title is used as the caller gave it.
  const std::string word = floorIndex >= 0 ? Localizator::GetTextByTag(runtime(), FLOOR_TAG) : std::string();
  text->text = FloorCaption(locationTitle, word, floorIndex);
}

void UIHudScreen::OnLanguageChanged() {
  // Until UpdateFloor has been called there is no caption to rebuild, and the flag keeps a change
  // of language from writing one. The stored title is passed through unchanged, so just the floor
  // word follows the new language.
  if (floorGiven_) UpdateFloor(locationTitle_, floorIndex_);
  if (UIKeyHints* hints = keyHints.Get()) hints->Refresh();
}

void UIHudScreen::SetHealthRate(float rate) {
  if (UIHeroInfoPanel* panel = infoPanel.Get()) panel->SetHealthRate(rate);
}

void UIHudScreen::SetEnergyRate(float rate) {
  if (UIHeroInfoPanel* panel = infoPanel.Get()) panel->SetEnergyRate(rate);
}

void UIHudScreen::SetWarnings(bool health, bool energy) {
  UIHeroInfoPanel* panel = infoPanel.Get();
  if (!panel) return;
  // Warn calls Play and Stop through the base type, and both are virtual: health sounds at once,
  // while energy waits for its drawn delay.
  Warn(panel->healthNotification, health, runtime());
  Warn(panel->energyNotification, energy, runtime());
}

void UIHudScreen::ShowSpeech(const std::string& text, float seconds) {
  UIHeroDialogView* view = dialogView.Get();
  if (!view) return;
  // Empty text is the request to end the speech. Hide switches off the view's root, so a signpost
  // being shown goes as well.
  if (text.empty()) {
    view->Hide();
  } else {
    view->Show(text, seconds);
  }
}

void UIHudScreen::SetScenarioPanel(bool shown, float progress) {
  UIScenarioInfoPanel* panel = scenarioPanel.Get();
  if (!panel) return;
  // Progress is set before the panel is shown or hidden, so it doesn't appear with an old value.
  panel->SetProgress(progress);
  panel->SetShow(shown);
}

void UIHudScreen::SetQuickSlot(int slot, bool hasItem, int count) {
  const UIQuickSlotsPanel* panel = quickSlotsPanel.Get();
  // A slot for which the panel returns no button is ignored, as is a missing panel.
  UIQuickSlotButton* button = panel ? panel->button(slot) : nullptr;
  if (!button) return;
  button->SetDisable(!hasItem);
  // An empty slot gets a count of 0 whatever the caller passed, so an old number doesn't remain on
  // it.
  button->SetCount(hasItem ? count : 0);
}

void UIHudScreen::UpdateEquipmentConditions(std::span<const float> conditions) {
  if (UIEquipmentConditionPanel* panel = equipmentConditionPanel.Get()) panel->UpdateView(conditions);
}

void UIHudScreen::SetCoins(int coins) {
  if (UICoinsView* view = coinsView.Get()) view->SetValue(coins);
}

// Escape is declined while the screen is appearing or disappearing, so a press during either
// animation doesn't raise a pause.
bool UIHudScreen::handleEscapeButton() const { return !Playing(appearAnimation) && !Playing(disappearAnimation); }

// Raises the same event as the pause button, so listeners handle both in one place.
void UIHudScreen::OnEscapeButton() { onPausePressed.Raise(); }

void UIHudScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "moveJoystick", moveJoystick, "joystick");
  ReadComponentReference(config, "attackButton", attackButton, "custom button");
  ReadComponentReference(config, "skillButton", skillButton, "custom button");
  ReadComponentReference(config, "useButton", useButton, "custom button");
  ReadComponentReference(config, "inventoryButton", inventoryButton, "custom button");
  ReadComponentReference(config, "pauseButton", pauseButton, "custom button");
  ReadComponentReference(config, "statsPointsButton", statsPointsButton, "blink button");
  ReadComponentReference(config, "infoPanel", infoPanel, "hero info panel");
  ReadComponentReference(config, "scenarioPanel", scenarioPanel, "scenario info panel");
  ReadComponentReference(config, "quickSlotsPanel", quickSlotsPanel, "quick slots panel");
  ReadComponentReference(config, "equipmentConditionPanel", equipmentConditionPanel, "equipment condition panel");
  ReadComponentReference(config, "dialogView", dialogView, "hero dialog view");
  ReadComponentReference(config, "coinsView", coinsView, "coins view");
  ReadComponentReference(config, "keyHints", keyHints, "key hints");
  ReadComponentReference(config, "floorText", floorText, "text");
  ReadComponentReference(config, "useButtonIcon", useButtonIcon, "image");
  ReadComponentReference(config, "skillCooldownView", skillCooldownView, "image");
  // A list from the template replaces the present icons; without the field they stay. Order
  // matters, because SetUseButton uses its type as the index into this list.
  if (f.Has("actionsIcons")) actionsIcons.clear();
  f.Array("actionsIcons", [this](const JsonReader& item, std::size_t) { actionsIcons.push_back(item.AsString()); });
}

}  // namespace lf
