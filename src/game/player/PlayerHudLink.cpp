// The display's calls and controls between the player controller and the UIHudScreen.
#include "game/player/PlayerHudLink.h"

#include <glm/vec2.hpp>

#include "game/player/PlayerController.h"
#include "platform/scene/Runtime.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/hud/UIQuickSlotButton.h"
#include "ui/hud/UIQuickSlotsPanel.h"

namespace lf {

// Stands between the player controller and the scene's UIHudScreen as the runtime's PlayerHud
// service. Calls from the controller go through Bind, which on its first run finds both sides and
// subscribes to the screen's controls, and are dropped when there is no screen. Presses travel the
// other way, from the screen's events to the controller's On... methods. When the screen appears,
// the controller's kept state is replayed into it before the controller is told. The slots whose
// picture target was handed out are remembered, since SetQuickSlot shows a picture only for those.
void PlayerHudLink::Awake() { runtime().SetService<PlayerHud>(this); }

void PlayerHudLink::OnDestroy() {
  // Withdraws the service only while it is still this link, so one installed in its place stays.
  if (runtime().Service<PlayerHud>() == this) runtime().SetService<PlayerHud>(nullptr);
  hudEvents_.Clear();
}

UIHudScreen* PlayerHudLink::Bind() {
  if (!bound_) {
    // Set before the search, so there is one attempt: a screen or controller that joins the scene
    // after the first call is not looked for again.
    bound_ = true;
    if (!hud) hud = runtime().FindComponent<UIHudScreen>(true);
    if (!player) player = runtime().FindComponent<PlayerController>(true);
    UIHudScreen* screen = hud.Get();
    if (screen) {
      // Every control goes to the controller, which decides whether the play takes it.
      const auto to = [this](void (PlayerController::*call)()) {
        // The returned closure holds its own copy of the method pointer and looks the controller
        // up at each press, so a press after the controller is gone does nothing.
        return [this, call] {
          if (PlayerController* target = player.Get()) (target->*call)();
        };
      };
      // The joystick's vector lies in x and z: (0, 0, 1) arrives as the screen direction (0, 1),
      // and y is dropped.
      hudEvents_.Add(screen->onDirectionUpdate.Subscribe([this](glm::vec3 direction) {
        // The joystick's up is away from the camera, as the keys' is.
        if (PlayerController* target = player.Get()) target->OnScreenDirection(glm::vec2(direction.x, direction.z));
      }));
      hudEvents_.Add(screen->onAttackPressed.Subscribe(to(&PlayerController::OnAttackPressed)));
      hudEvents_.Add(screen->onSkillPressed.Subscribe(to(&PlayerController::OnSkillPressed)));
      hudEvents_.Add(screen->onUsePressed.Subscribe(to(&PlayerController::OnUsePressed)));
      hudEvents_.Add(screen->onInventoryPressed.Subscribe(to(&PlayerController::OnInventoryPressed)));
      hudEvents_.Add(screen->onStatsPointsPressed.Subscribe(to(&PlayerController::OnStatsPointsPressed)));
      hudEvents_.Add(screen->onPausePressed.Subscribe(to(&PlayerController::OnPausePressed)));
      // The panel is optional; without it the other controls are still connected.
      if (UIQuickSlotsPanel* slots = screen->quickSlotsPanel.Get()) {
        hudEvents_.Add(slots->onSlotClicked.Subscribe([this](UIQuickSlotsPanel&, int index) {
          if (PlayerController* target = player.Get()) target->OnSlotClicked(index);
        }));
      }
      hudEvents_.Add(screen->onAppear.Subscribe([this](UIController&) {
        PlayerController* target = player.Get();
        if (!target) return;
        // The state goes first, as OnHudAppear then refreshes the stat-points button, which
        // ShowState leaves out.
        ShowState(target->display());
        target->OnHudAppear();
      }));
    }
  }
  // May be nullptr, on the first call as on later ones, so callers check it each time.
  return hud.Get();
}

void PlayerHudLink::ShowState(const PlayerDisplayState& state) {
  SetHealthRate(state.healthRate);
  SetEnergyRate(state.energyRate);
  SetWarnings(state.healthWarning, state.energyWarning);
  SetUseButton(state.useButton);
  SetSkillButton(state.skillAvailable, state.skillProgress);
  UpdateFloor(state.locationTitle, state.floorIndex);
  SetScenarioPanel(state.scenarioPanel, state.scenarioProgress);
  // Runs over the counts and not over the map, so a slot without an entry is sent as nullptr and
  // loses the item it showed before.
  for (int slot = 0; slot < static_cast<int>(state.quickSlotCounts.size()); ++slot) {
    const auto held = state.quickSlots.find(slot);
    SetQuickSlot(slot, held != state.quickSlots.end() ? &held->second : nullptr,
                 state.quickSlotCounts[static_cast<std::size_t>(slot)]);
  }
  SetCoins(state.coins);
  UpdateEquipmentConditions(state.equipmentConditions);
}

void PlayerHudLink::Show() {
  if (UIHudScreen* screen = Bind()) screen->Show();
}

void PlayerHudLink::Close() {
  if (UIHudScreen* screen = Bind()) screen->Close();
}

void PlayerHudLink::SetHealthRate(float rate) {
  if (UIHudScreen* screen = Bind()) screen->SetHealthRate(rate);
}

void PlayerHudLink::SetEnergyRate(float rate) {
  if (UIHudScreen* screen = Bind()) screen->SetEnergyRate(rate);
}

void PlayerHudLink::SetWarnings(bool health, bool energy) {
  if (UIHudScreen* screen = Bind()) screen->SetWarnings(health, energy);
}

void PlayerHudLink::SetUseButton(std::optional<InteractionType> type) {
  UIHudScreen* screen = Bind();
  if (!screen) return;
  if (type) {
    // The screen receives the enumerator's number, so reordering InteractionType changes what it
    // is told.
    screen->SetUseButton(static_cast<int>(*type));
  } else {
    screen->HideUseButton();
  }
}

void PlayerHudLink::SetSkillButton(bool available, float progress) {
  if (UIHudScreen* screen = Bind()) screen->SetSkillButton(available, progress);
}

void PlayerHudLink::SetStatsPointsButton(bool available, bool blink) {
  if (UIHudScreen* screen = Bind()) screen->SetStatsPointsButton(available, blink);
}

void PlayerHudLink::UpdateFloor(const std::string& title, int floorIndex) {
  if (UIHudScreen* screen = Bind()) screen->UpdateFloor(title, floorIndex);
}

void PlayerHudLink::ShowSpeech(const std::string& text, float seconds) {
  if (UIHudScreen* screen = Bind()) screen->ShowSpeech(text, seconds);
}

void PlayerHudLink::SetScenarioPanel(bool shown, float progress) {
  if (UIHudScreen* screen = Bind()) screen->SetScenarioPanel(shown, progress);
}

void PlayerHudLink::SetQuickSlot(int slot, const ItemInfo* item, int count) {
  UIHudScreen* screen = Bind();
  if (!screen) return;
  screen->SetQuickSlot(slot, item != nullptr, count);
  UIQuickSlotsPanel* slots = screen->quickSlotsPanel.Get();
  if (UIQuickSlotButton* button = slots ? slots->button(slot) : nullptr) {
    // The picture was drawn into the button's target when the slot took the item, if one was asked for.
    button->SetPictureShown(item && pictures_.contains(slot));
  }
}

TextureHandle PlayerHudLink::QuickSlotIcon(int slot) {
  UIHudScreen* screen = Bind();
  UIQuickSlotsPanel* slots = screen ? screen->quickSlotsPanel.Get() : nullptr;
  UIQuickSlotButton* button = slots ? slots->button(slot) : nullptr;
  const TextureHandle icon = button ? button->icon() : TextureHandle{};
  // Only a valid target marks the slot. Without a screen, panel or button the handle is empty and
  // the slot stays without a picture.
  if (icon) pictures_.insert(slot);
  return icon;
}

void PlayerHudLink::SetCoins(int coins) {
  if (UIHudScreen* screen = Bind()) screen->SetCoins(coins);
}

void PlayerHudLink::UpdateEquipmentConditions(const std::vector<float>& conditions) {
  if (UIHudScreen* screen = Bind()) screen->UpdateEquipmentConditions(conditions);
}

}  // namespace lf
