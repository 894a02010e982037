#include "creatures/registration/CreatureComponents.h"

#include "creatures/actions/CreatureAreaAttackAction.h"
#include "creatures/actions/CreatureIdleAction.h"
#include "creatures/actions/CreatureLongAttackAction.h"
#include "creatures/actions/CreatureLongMeleeAttackAction.h"
#include "creatures/actions/CreatureMeleeAttackAction.h"
#include "creatures/actions/CreatureRangeAttackAction.h"
#include "creatures/actions/CreatureRoundShotAction.h"
#include "creatures/actions/CreatureStaticAttackAction.h"
#include "creatures/actions/CreatureStaticRangeAttackAction.h"
#include "creatures/behaviours/CreatureBossStageBehaviour.h"
#include "creatures/behaviours/CreatureDefaultBehaviour.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureAttackEffect.h"
#include "creatures/view/CreatureHealthBar.h"
#include "creatures/view/CreatureView.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

void RegisterCreatureComponents(ComponentRegistry& registry) {
  registry.Register<CreatureController>("CreatureController");
  registry.Register<CreatureDefaultBehaviour>("CreatureDefaultBehaviour");
  registry.Register<CreatureBossStageBehaviour>("CreatureBossStageBehaviour");
  registry.Register<CreatureIdleAction>("CreatureIdleAction");
  registry.Register<CreatureMeleeAttackAction>("CreatureMeleeAttackAction");
  registry.Register<CreatureLongMeleeAttackAction>("CreatureLongMeleeAttackAction");
  registry.Register<CreatureLongAttackAction>("CreatureLongAttackAction");
  registry.Register<CreatureRangeAttackAction>("CreatureRangeAttackAction");
  registry.Register<CreatureStaticAttackAction>("CreatureStaticAttackAction");
  registry.Register<CreatureStaticRangeAttackAction>("CreatureStaticRangeAttackAction");
  registry.Register<CreatureRoundShotAction>("CreatureRoundShotAction");
  registry.Register<CreatureAreaAttackAction>("CreatureAreaAttackAction");
  registry.Register<CreatureView>("CreatureView");
  registry.Register<CreatureHealthBar>("CreatureHealthBar");
  registry.Register<CreatureAttackEffect>("CreatureAttackEffect");
  registry.Register<CreatureParticleAttackEffect>("CreatureParticleAttackEffect");
}

}  // namespace lf
