// The display's state and its forwarding to the display.
#include "game/player/PlayerDisplay.h"

#include "game/player/PlayerQuickSlots.h"
#include "platform/scene/Runtime.h"

namespace lf {

// Keeps the display's state in state_ and mirrors it to the installed PlayerHud. A setter stores
// its value first and then looks the service up, so the state stays right with no display, and a
// display installed or withdrawn between two calls needs no notice here. Before Bind has given a
// runtime the lookup answers nullptr and changes are only stored. Tick must run with the frame
// time, as it is what ends a line set by SetSpeech.
PlayerHud* PlayerDisplay::hud() const { return runtime_ ? runtime_->Service<PlayerHud>() : nullptr; }

void PlayerDisplay::Show() {
  state_.shown = true;
  if (PlayerHud* display = hud()) display->Show();
}

void PlayerDisplay::Close() {
  state_.shown = false;
  if (PlayerHud* display = hud()) display->Close();
}

void PlayerDisplay::SendWarnings() const {
  if (PlayerHud* display = hud()) display->SetWarnings(state_.healthWarning, state_.energyWarning);
}

void PlayerDisplay::SetHealthRate(float rate) {
  state_.healthRate = rate;
  // With the default 0.25, a rate of 0.24 sets the flag and exactly 0.25 clears it. A changed
  // notificationRate takes effect at the next rate that comes in.
  if (rate < notificationRate && !state_.healthWarning) state_.healthWarning = true;
  else if (rate >= notificationRate && state_.healthWarning) state_.healthWarning = false;
  if (PlayerHud* display = hud()) display->SetHealthRate(rate);
  SendWarnings();
}

void PlayerDisplay::SetEnergyRate(float rate) {
  state_.energyRate = rate;
  if (rate < notificationRate && !state_.energyWarning) state_.energyWarning = true;
  else if (rate >= notificationRate && state_.energyWarning) state_.energyWarning = false;
  if (PlayerHud* display = hud()) display->SetEnergyRate(rate);
  SendWarnings();
}

// Clears the flags but not the rates, so the next SetHealthRate or SetEnergyRate below the limit
// starts its warning again.
void PlayerDisplay::StopWarnings() {
  state_.healthWarning = state_.energyWarning = false;
  SendWarnings();
}

void PlayerDisplay::SetUseButton(std::optional<InteractionType> type) {
  state_.useButton = type;
  if (PlayerHud* display = hud()) display->SetUseButton(type);
}

void PlayerDisplay::SetSkillButton(bool available, float progress) {
  // The comparison is exact: a progress of 0.99 still counts as cooling down. The display gets the
  // raw availability along with the progress.
  state_.skillAvailable = available && progress == 1.0f;
  state_.skillProgress = progress;
  if (PlayerHud* display = hud()) display->SetSkillButton(available, progress);
}

void PlayerDisplay::SetStatsPointsButton(bool available, bool blink) {
  state_.statsPointsAvailable = available;
  state_.statsPointsBlink = available && blink;
  if (PlayerHud* display = hud()) display->SetStatsPointsButton(available, state_.statsPointsBlink);
}

void PlayerDisplay::UpdateFloor(const std::string& title, int floorIndex) {
  state_.locationTitle = title;
  state_.floorIndex = floorIndex;
  if (PlayerHud* display = hud()) display->UpdateFloor(title, floorIndex);
}

void PlayerDisplay::SetSpeech(const std::string& text, float seconds) {
  state_.speech = text;
  // An empty text drops the given seconds, so a hidden bubble leaves no time for Tick to count.
  state_.speechTimer = text.empty() ? 0.0f : seconds;
  if (PlayerHud* display = hud()) display->ShowSpeech(text, state_.speechTimer);
}

void PlayerDisplay::SetScenarioPanel(bool shown, float progress) {
  state_.scenarioPanel = shown;
  state_.scenarioProgress = progress;
  if (PlayerHud* display = hud()) display->SetScenarioPanel(shown, progress);
}

void PlayerDisplay::SetQuickSlots(const PlayerQuickSlots& slots) {
  state_.quickSlots = slots.map();
  // The counts are stored before the check for a display, so they are kept without one. SLOT_COUNT
  // must not exceed the two entries of quickSlotCounts.
  for (int slot = 0; slot < PlayerQuickSlots::SLOT_COUNT; ++slot) {
    state_.quickSlotCounts[static_cast<std::size_t>(slot)] = slots.count(slot);
  }
  PlayerHud* display = hud();
  if (!display) return;
  for (int slot = 0; slot < PlayerQuickSlots::SLOT_COUNT; ++slot) {
    const auto held = slots.map().find(slot);
    // A disabled slot is passed on as nullptr even when it holds an item, but its count still goes
    // along.
    const bool usable = slots.enabled(slot) && held != slots.map().end();
    display->SetQuickSlot(slot, usable ? &held->second : nullptr, slots.count(slot));
  }
}

void PlayerDisplay::SetCoins(int coins) {
  if (coins == state_.coins) return;
  state_.coins = coins;
  if (PlayerHud* display = hud()) display->SetCoins(coins);
}

void PlayerDisplay::SetEquipmentConditions(std::vector<float> conditions) {
  state_.equipmentConditions = std::move(conditions);
  // The parameter has been moved from, so the display is given the stored copy.
  if (PlayerHud* display = hud()) display->UpdateEquipmentConditions(state_.equipmentConditions);
}

void PlayerDisplay::Tick(float deltaTime) {
  if (state_.speechTimer <= 0.0f) return;
  state_.speechTimer -= deltaTime;
  // With 0.1 seconds left and a frame of 0.25 the timer falls to -0.15; SetSpeech puts it back to
  // 0 and hides the bubble.
  if (state_.speechTimer <= 0.0f) SetSpeech({}, 0.0f);
}

}  // namespace lf
