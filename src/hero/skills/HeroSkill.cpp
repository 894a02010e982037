/*
 * Turns the remaining cooldown time into progress from 0 to 1 and reads the settings that the
 * skill kinds share.
 */
#include "hero/skills/HeroSkill.h"

#include <algorithm>

#include "hero/controller/HeroController.h"
#include "hero/skills/HeroSkillsController.h"
#include "platform/json/JsonReader.h"

namespace lf {

float HeroSkill::progress() const {
  if (!(cooldown > 0.0f)) return 1.0f;
  // With cooldown 4 and 1 second left this gives 0.75.
  return std::clamp(1.0f - timer_ / cooldown, 0.0f, 1.0f);
}

void HeroSkill::Init(HeroSkillsController& controller) { hero = controller.hero(); }

void HeroSkill::Configure(const JsonReader& fields) {
  type = fields.Int("skillType", type);
  cooldown = fields.Float("cooldown", cooldown);
  // The negated test also rejects NaN.
  if (!(cooldown >= 0.0f)) fields.FieldError("cooldown", "must be at least 0");
}

}  // namespace lf
