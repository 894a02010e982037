/*
 * Throws a grenade each time the timer reaches cooldown, without waiting for earlier ones to land.
 * The grenade reports its landing through a callback, and Land then creates the area effect there
 * and hands it the room's hero. inFlight_ rises with each accepted throw and falls with each
 * landing, and the warning mark follows it. Once the room is removed, no more shots or area
 * effects are made, but landings are still counted.
 */
#include "level/mechanisms/QuestRoomTrapLava.h"

#include <glm/gtc/quaternion.hpp>

#include "level/elements/ElementView.h"
#include "level/rooms/Location.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/WorldSound.h"
#include "units/combat/UnitController.h"
#include "units/projectiles/AreaEffect.h"
#include "units/projectiles/Missile.h"

namespace lf {

void QuestRoomTrapLava::Init(Location& room) { watch_.Watch(&room); }

void QuestRoomTrapLava::Start() {
  // A room already given through Init is kept; the owning location is only the fallback.
  if (!watch_.room()) watch_.Watch(OwningLocation(*this));
  ShowMark();
}

void QuestRoomTrapLava::Update(float deltaTime) {
  if (disabled_ || watch_.left()) return;
  timer_ += deltaTime;
  if (timer_ < cooldown) return;
  // The overshoot is dropped, not carried over: if a long frame takes the timer to 2.5 with
  // cooldown 1, one bomb is thrown and the count restarts at 0.
  timer_ = 0.0f;
  Shoot();
}

void QuestRoomTrapLava::Shoot() {
  // Straight up: the bomb's forward is the world's up.
  const glm::quat up = glm::quatLookAtLH(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  Grenade* bomb = Mount::Instantiate<Grenade>(runtime(), grenadePrefab, position(), up, &node());
  if (!bomb) return;
  const Node* target = targetPoint.Get();
  const glm::vec3 destination = target ? target->position() : position();
  const bool thrown = bomb->Init(destination, [trap = Weak<QuestRoomTrapLava>(this)](Grenade&, const glm::vec3& point) {
    if (QuestRoomTrapLava* self = trap.Get()) self->Land(point);
  });
  // A refused throw must not be counted, as without a landing to take it back the mark would stay
  // on.
  if (!thrown) return;
  ++inFlight_;
  ShowMark();
  PlayWorldSound(audioSource.Get());
}

void QuestRoomTrapLava::Land(const glm::vec3& point) {
  if (inFlight_ > 0) --inFlight_;
  ShowMark();
  if (areaEffectPrefab.empty() || watch_.left()) return;
  auto* zone = AreaEffect::Instantiate<AreaEffect>(runtime(), areaEffectPrefab, point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &node());
  if (!zone) return;
  Location* room = watch_.room();
  Node* heroNode = room ? room->GetHero() : nullptr;
  // The effect is initialised even when no hero is found, with a null target.
  zone->Init(heroNode ? heroNode->GetComponent<UnitController>() : nullptr, damage);
}

void QuestRoomTrapLava::ShowMark() {
  // Counting, not a flag, keeps the mark right when flights overlap: with two bombs up, the first
  // landing leaves 1 and the mark stays.
  if (Node* mark = warningMark.Get()) mark->SetActive(inFlight_ > 0);
}

void QuestRoomTrapLava::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("targetPoint", [this](Node* node) { targetPoint = node; });
  config.NodeReference("warningMark", [this](Node* node) { warningMark = node; });
  ReadElementSound(config, audioSource);
  grenadePrefab = f.String("grenadePrefab", grenadePrefab, Presence::Required);
  areaEffectPrefab = f.String("areaEffectPrefab", areaEffectPrefab);
  damage = f.Float("damage", damage);
  if (damage < 0.0f) f.FieldError("damage", "must not be negative");
  cooldown = f.Float("cooldown", cooldown);
  if (cooldown < 0.0f) f.FieldError("cooldown", "must not be negative");
}

}  // namespace lf
