/*
 * Turns one cast into a ring of missiles and hides the reaper until they are gone. OnPerform stops
 * the reaper and starts the cast, whose event runs Launch to fill missiles_; each missile reports
 * its end to OnMissileEnd, which places a blast and takes it off the list. The list running empty
 * is what normally completes the action; the hero's death and Release cut it short by removing the
 * missiles themselves.
 */
#include "creatures/boss/ReaperSpecialAttackAction.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/projectiles/AreaEffect.h"
#include "units/projectiles/Missile.h"

namespace lf {

namespace {

const glm::vec3 UP{0.0f, 1.0f, 0.0f};

// Turning about the vertical axis leaves the height unchanged, so the ring built from it is level
// as long as the starting vector is.
glm::vec3 TurnAboutUp(const glm::vec3& v, float degrees) { return glm::angleAxis(glm::radians(degrees), UP) * v; }

}  // namespace

void ReaperSpecialAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "spawnRange", "launchDelay", "missilePrefab", "effectPrefab", "damageMultiplier", "missilesCount", "cooldown", "sound"});
  const JsonReader& f = config.fields();
  spawnRange = action_config::NonNegative(f, "spawnRange", spawnRange);
  launchDelay = ReadRange(f, "launchDelay", launchDelay);
  missilePrefab = f.String("missilePrefab", missilePrefab, Presence::Required);
  effectPrefab = f.String("effectPrefab", effectPrefab, Presence::Required);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  missilesCount = f.Int("missilesCount", missilesCount);
  if (missilesCount < 0) f.FieldError("missilesCount", "must not be negative");
  cooldown = ReadRange(f, "cooldown", cooldown);
  sound = f.String("sound", sound);
}

void ReaperSpecialAttackAction::Init(CreatureController& controller) {
  CreatureAction::Init(controller);
  WatchHero();
}

void ReaperSpecialAttackAction::WatchHero() {
  // Bound to others: ended when the reaper is released, so a reaper that is gone is never called.
  HeroController* target = hero();
  // OnPerform calls this again for each performance; the comparison keeps one hero from being
  // subscribed to twice.
  if (!target || watched_ == target) return;
  watched_ = target;
  BindToOthers(target->onDied.Subscribe([this](UnitController&) { OnHeroDied(); }));
}

void ReaperSpecialAttackAction::ReleaseBindings() {
  CreatureAction::ReleaseBindings();
  // The subscription has ended with the bindings. If the hero were still noted here, WatchHero
  // would take it as watched and not subscribe again.
  watched_ = nullptr;
}

std::vector<Missile*> ReaperSpecialAttackAction::missiles() const {
  std::vector<Missile*> flying;
  for (const Weak<Missile>& missile : missiles_) {
    // A missile can be marked as removed while its object still exists, so both are tested.
    if (Missile* live = missile.Get(); live && !live->removed()) flying.push_back(live);
  }
  return flying;
}

void ReaperSpecialAttackAction::OnPerform() {
  if (!HeroAlive()) return;
  WatchHero();  // a hero that came after Init
  controller()->Stop();
  CastWith([this] { Launch(); });
}

void ReaperSpecialAttackAction::Launch() {
  CreatureController* reaper = controller();
  HeroController* target = hero();
  // The reaper may have died or the hero gone between the start of the cast and its event.
  if (!reaper || !reaper->alive() || !target) return;
  Random& random = runtime().random();
  const glm::vec3 centre = reaper->position();
  const glm::vec3 offset = TurnAboutUp(reaper->forward(), random.Range(0.0f, 360.0f)) * spawnRange;
  float delay = launchDelay.random(random);
  // One facing for the whole ring, taken from the centre towards the hero and not from each
  // missile's own place.
  const glm::quat facing = creature_math::LookRotation(target->position() - centre);
  while (static_cast<int>(missiles_.size()) < missilesCount) {
    // The list's size serves as the index, so the list has to be empty when the loop starts. With
    // four missiles the turns are 0, 90, 180 and 270 degrees.
    const float turn = static_cast<float>(missiles_.size()) * 360.0f / static_cast<float>(missilesCount);
    Missile* missile = Mount::Instantiate<Missile>(runtime(), missilePrefab, centre + TurnAboutUp(offset, turn), facing,
                                                   reaper->parent());
    // The break is also what ends the loop: without a new entry the size would stay the same and
    // the condition would hold for ever.
    if (!missile) break;  // a missing template is logged by the copy; the ring stays short
    missile->Init(target, [this](Missile& ended) { OnMissileEnd(ended); }, delay, reaper);
    missiles_.emplace_back(missile);
    // Delays add up along the ring: if each draw gives 0.5 s, the missiles set off after 0.5, 1
    // and 1.5 s and so on.
    delay += launchDelay.random(random);
  }
  // With no missile in the air no OnMissileEnd would come to finish the action, so it completes
  // here; the reaper has not been hidden yet and needs no Reappear.
  if (missiles_.empty()) {
    Complete();
  } else {
    reaper->SetTargetable(false);
    reaper->Show(false);
  }
  if (CreatureView* reaperView = view()) reaperView->PlayActionSound(sound);
}

void ReaperSpecialAttackAction::OnMissileEnd(Missile& missile) {
  CreatureController* reaper = controller();
  // Asks for the reaper's object, not its life: missiles that outlast a dead reaper still leave
  // their blast.
  if (reaper && !effectPrefab.empty()) {
    AreaEffect* blast = AreaEffect::Instantiate<AreaEffect>(runtime(), effectPrefab, missile.position(),
                                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), missile.parent());
    if (blast) blast->Init(reaper->hero(), reaper->GetDamage(damageMultiplier));
  }
  // Expired entries go too, since one left behind would keep the list from running empty and the
  // reaper hidden.
  std::erase_if(missiles_, [&missile](const Weak<Missile>& entry) { return !entry || entry.Get() == &missile; });
  missile.Remove();
  if (missiles_.empty() && inProcess()) {
    // Shown before Complete, so whatever completion sets off finds the reaper visible and
    // targetable.
    Reappear();
    Complete();
  }
}

void ReaperSpecialAttackAction::OnHeroDied() {
  if (!inProcess()) return;
  RemoveMissiles();
  Reappear();
  Complete();
}

void ReaperSpecialAttackAction::RemoveMissiles() {
  // The list is moved out first, so a Remove that calls back into OnMissileEnd cannot change the
  // vector being walked.
  std::vector<Weak<Missile>> flying = std::move(missiles_);
  missiles_.clear();
  for (const Weak<Missile>& missile : flying) {
    if (Missile* live = missile.Get()) live->Remove();
  }
}

void ReaperSpecialAttackAction::Reappear() {
  CreatureController* reaper = controller();
  // A reaper that died while hidden stays hidden and untargetable.
  if (!reaper || !reaper->alive()) return;
  reaper->SetTargetable(true);
  reaper->Show(true);
  if (CreatureView* reaperView = view()) reaperView->Appear();
}

void ReaperSpecialAttackAction::OnComplete() { timer_ = cooldown.random(runtime().random()); }

void ReaperSpecialAttackAction::Release() {
  CreatureAction::Release();
  RemoveMissiles();
  // Same restoring as in Reappear, but without the view's Appear.
  if (CreatureController* reaper = controller(); reaper && reaper->alive()) {
    reaper->SetTargetable(true);
    reaper->Show(true);
  }
}

}  // namespace lf
