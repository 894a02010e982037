/*
 * Carries out what each kind of clip does to the running scene. Resolve turns a configured name
 * into a weak handle, and OnStart or OnFrame gets the object back through it, doing nothing if it
 * is gone. Effect, message and display clips act once at their start, while the health bar clip
 * acts on every frame and the time clip does one or the other, depending on its interval flag.
 */
#include "presentation/timeline/TimelineClip.h"

#include <algorithm>

#include "creatures/view/CreatureHealthBar.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiText.h"
#include "presentation/effects/Effect.h"
#include "presentation/effects/HitEffect.h"
#include "ui/hud/UIHudScreen.h"

namespace lf {

void VideoEffectBehaviour::Resolve(Runtime& runtime) {
  // An empty name leaves a target assigned directly in place.
  if (!targetName.empty()) target = runtime.scene().FindNode(targetName);
}

void VideoEffectBehaviour::OnStart(Runtime& runtime) {
  Node* node = target.Get();
  if (effect.empty() || !node) return;
  Effect::Instantiate(runtime, effect, node->position(), node->rotation());
}

void VideoMessageBehaviour::Resolve(Runtime& runtime) {
  if (!targetName.empty()) target = runtime.scene().FindNode(targetName);
}

void VideoMessageBehaviour::OnStart(Runtime& runtime) {
  Node* node = target.Get();
  if (hitEffect.empty() || !node) return;
  // The identity rotation keeps the message from turning with its target.
  HitEffect* message = Effect::Instantiate<HitEffect>(runtime, hitEffect, node->position() + glm::vec3(0.0f, 1.0f, 0.0f),
                                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!message) return;
  message->SetColor(color);
  message->SetText(text);
  message->SetSize(size);
}

// A bar on the named node itself wins; otherwise the first one among its children is taken.
void VideoHealthBarBehaviour::Resolve(Runtime& runtime) {
  Node* node = healthBarName.empty() ? nullptr : runtime.scene().FindNode(healthBarName);
  if (!node) return;
  healthBar = node->GetComponent<CreatureHealthBar>();
  if (!healthBar) {
    std::vector<CreatureHealthBar*> bars;
    node->GetComponentsInChildren(bars);
    if (!bars.empty()) healthBar = bars.front();
  }
}

void VideoHealthBarBehaviour::OnFrame(Runtime& /*runtime*/, float /*share*/) {
  // Applied again on each frame, so a change made to the bar in between does not last.
  if (CreatureHealthBar* bar = healthBar.Get()) bar->Init(rate);
}

void VideoHUDBehaviour::Resolve(Runtime& runtime) { hud = runtime.FindComponent<UIHudScreen>(true); }

void VideoHUDBehaviour::OnStart(Runtime& /*runtime*/) {
  UIHudScreen* screen = hud.Get();
  if (!screen) return;
  if (show) {
    screen->Show();
  }
  screen->SetShow(show);
  if (UiText* caption = screen->floorText.Get()) caption->text = title;
  screen->SetStatsPointsButton(showStatsPointsButton, false);
  screen->UpdateEquipmentConditions(equipmentsStats);
  if (showUseButton) {
    screen->SetUseButton(static_cast<int>(interactionType));
  } else {
    screen->HideUseButton();
  }
  screen->SetHealthRate(healthRate);
  screen->SetEnergyRate(energyRate);
  screen->SetScenarioPanel(scenarioPanel, scenarioProgress);
  // The staged quick slots: a button per slot listed, the others hidden.
  constexpr int SLOTS = 2;
  for (int slot = 0; slot < SLOTS; ++slot) {
    const bool shown = slot < static_cast<int>(quickSlots.size());
    // A listed slot shows at least 1. With quickSlots {0}, slot 0 is shown with 1 and slot 1 is
    // hidden with 0; entries after the second are ignored.
    screen->SetQuickSlot(slot, shown, shown ? std::max(1, quickSlots[static_cast<std::size_t>(slot)]) : 0);
  }
}

void VideoTimeBehaviour::OnStart(Runtime& runtime) {
  if (!interval) runtime.SetTimeScale(std::max(0.0f, timeScale));
}

void VideoTimeBehaviour::OnFrame(Runtime& runtime, float share) {
  // With timeScale 0.5 and a curve value of 0.2 the game runs at 0.1; a negative product becomes
  // 0.
  if (interval) runtime.SetTimeScale(std::max(0.0f, timeScale * curve.Evaluate(std::clamp(share, 0.0f, 1.0f))));
}

}  // namespace lf
