/*
 * Ties the name of each creature component to the C++ type that is created for it, so that
 * template content can ask for controllers, behaviours, actions, views and effects by name. The
 * same registry is what the content check hands to its template builder, so these registrations
 * must have been made before creature templates are built. The code keeps no state of its own;
 * everything it does ends up in the registry it is given.
 */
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
#include "creatures/actions/special/CreatureBurrowAttackAction.h"
#include "creatures/actions/special/CreatureDashAttackAction.h"
#include "creatures/actions/special/CreatureDefenceAction.h"
#include "creatures/actions/special/CreatureGrenadeAttackAction.h"
#include "creatures/actions/special/CreatureHealAction.h"
#include "creatures/actions/special/CreatureHiddenAttackAction.h"
#include "creatures/actions/special/CreatureRelocationAction.h"
#include "creatures/actions/special/CreatureSummonAction.h"
#include "creatures/actions/special/CreatureTeleportAction.h"
#include "creatures/behaviours/CreatureBossStageBehaviour.h"
#include "creatures/boss/DragonFlyAttackAction.h"
#include "creatures/boss/DragonMassiveAttackAction.h"
#include "creatures/boss/DragonView.h"
#include "creatures/boss/ReaperSpecialAttackAction.h"
#include "creatures/boss/ReaperView.h"
#include "creatures/behaviours/CreatureDefaultBehaviour.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureAttackEffect.h"
#include "creatures/view/CreatureHealthBar.h"
#include "creatures/view/CreatureView.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

// The name is a separate string, so renaming a class does not rename it in content, while changing
// the string breaks templates that still use the old one. A new action needs its line here and
// also a branch in CheckAction or CheckSpecialAction, because a type those two do not know passes
// without a finding.
void RegisterCreatureComponents(ComponentRegistry& registry) {
  registry.Register<CreatureController>("CreatureController");
  // The content check looks for this behaviour or the boss one on the root of a creature and
  // reports a creature that has neither.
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
  registry.Register<CreatureDashAttackAction>("CreatureDashAttackAction");
  registry.Register<CreatureBurrowAttackAction>("CreatureBurrowAttackAction");
  registry.Register<CreatureHiddenAttackAction>("CreatureHiddenAttackAction");
  registry.Register<CreatureTeleportAction>("CreatureTeleportAction");
  registry.Register<CreatureRelocationAction>("CreatureRelocationAction");
  registry.Register<CreatureSummonAction>("CreatureSummonAction");
  registry.Register<CreatureHealAction>("CreatureHealAction");
  registry.Register<CreatureDefenceAction>("CreatureDefenceAction");
  registry.Register<CreatureGrenadeAttackAction>("CreatureGrenadeAttackAction");
  registry.Register<DragonFlyAttackAction>("DragonFlyAttackAction");
  registry.Register<DragonMassiveAttackAction>("DragonMassiveAttackAction");
  registry.Register<ReaperSpecialAttackAction>("ReaperSpecialAttackAction");
  registry.Register<CreatureView>("CreatureView");
  // The two dragon actions above need this view: the content check reports a creature that carries
  // one of them with a plain CreatureView.
  registry.Register<DragonView>("DragonView");
  registry.Register<ReaperView>("ReaperView");
  registry.Register<CreatureHealthBar>("CreatureHealthBar");
  registry.Register<CreatureAttackEffect>("CreatureAttackEffect");
  registry.Register<CreatureParticleAttackEffect>("CreatureParticleAttackEffect");
}

}  // namespace lf
