/*
 * Plays the hero through one small decision every thinkInterval seconds: find the nearest creature
 * that can be targeted, then stop, walk to it, fire the skill or swing. The hero and the room from
 * Init are held weakly, and without either of them nothing is done.
 */
#include "dev/arena/ArenaHeroFighter.h"

#include <limits>

#include <glm/geometric.hpp>

#include "hero/controller/HeroController.h"
#include "level/rooms/Room.h"

namespace lf {

void ArenaHeroFighter::Init(HeroController& hero, Room& room) {
  hero_ = &hero;
  room_ = &room;
  timer_ = 0.0f;
}

UnitController* ArenaHeroFighter::NearestCreature() const {
  HeroController* hero = hero_.Get();
  Room* room = room_.Get();
  if (!hero || !room) return nullptr;
  UnitController* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (UnitController* creature : room->GetCreatures()) {
    if (!creature->alive() || !creature->targetable()) continue;
    const float distance = glm::distance(creature->position(), hero->position());
    if (distance < best) {
      best = distance;
      nearest = creature;
    }
  }
  return nearest;
}

void ArenaHeroFighter::Update(float deltaTime) {
  HeroController* hero = hero_.Get();
  Room* room = room_.Get();
  if (!hero || !room || !hero->alive() || deltaTime <= 0.0f) return;
  timer_ -= deltaTime;
  if (timer_ > 0.0f) return;
  timer_ = thinkInterval;

  UnitController* target = NearestCreature();
  if (!target) {
    hero->Stop();
    return;
  }
  const glm::vec3 to = target->position() - hero->position();
  const float distance = glm::length(glm::vec3(to.x, 0.0f, to.z));
  if (distance > hero->meleeAttackRange * attackReach) {
    if (!hero->immobilize()) hero->MoveTo(target->position());
    return;
  }

  int crowd = 0;
  for (UnitController* creature : room->GetCreatures()) {
    if (creature->alive() && glm::distance(creature->position(), hero->position()) < skillRadius) ++crowd;
  }
  // The skill is tried before the swing, and a refused skill falls through to Attack, so the
  // decision is not wasted. With the defaults two creatures within 2.5 units are enough, or a
  // single target at 80% health, but not one at 75%.
  if ((crowd >= skillCrowd || target->healthRate() > 0.75f) && hero->UseActiveSkill()) {
    ++skills_;
    return;
  }
  hero->Attack();
  ++presses_;
}

}  // namespace lf
