/*
 * Heals the creature by a share of its configured health. OnPerform works out one portion and
 * starts the cast; the cast callback Heal then either restores the whole amount or hands the
 * portions to the status effects, and completes the action, which draws the cooldown.
 */
#include "creatures/actions/special/CreatureHealAction.h"

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/status/StatusEffectsController.h"

namespace lf {

void CreatureHealAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "time", "hitPointsRate", "count", "cooldown", "sound"});
  const JsonReader& f = config.fields();
  time = action_config::NonNegative(f, "time", time);
  hitPointsRate = action_config::NonNegative(f, "hitPointsRate", hitPointsRate);
  count = f.Int("count", count);
  if (count < 0) f.FieldError("count", "must not be negative");
  cooldown = ReadRange(f, "cooldown", cooldown);
  sound = f.String("sound", sound);
}

void CreatureHealAction::OnPerform() {
  const CreatureController* creature = controller();
  // Based on the configured health, not on what is left: health 200 and rate 0.1 give portions of
  // 20. Set before the cast starts, because Heal reads it.
  hitPoints_ = creature ? creature->config().health * hitPointsRate : 0.0f;
  CastWith([this] { Heal(); });
}

void CreatureHealAction::Heal() {
  CreatureController* creature = controller();
  if (creature && creature->alive()) {
    StatusEffectsController* effects = creature->effectsController.Get();
    // With portions of 20 and a count of 3, the direct way restores 60 at once, while the effect
    // gets value 20 and count 3. A count of 0 also goes the direct way and restores 0.
    if (count < 2 || !effects) {
      creature->RestoreHealth(hitPoints_ * static_cast<float>(count));
    } else {
      StatusEffectConfig heal;
      heal.type = StatusEffectType::Heal;
      heal.time = time;
      heal.count = count;
      heal.value = hitPoints_;
      effects->AddEffect(heal);
    }
    if (CreatureView* creatureView = view()) creatureView->PlayActionSound(sound);
  }
  // Outside the alive check, so that a creature that died during the cast still ends its action.
  Complete();
}

void CreatureHealAction::OnComplete() { timer_ = cooldown.random(runtime().random()); }

}  // namespace lf
