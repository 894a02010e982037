// A simple built-in fighter for the hero of the creature arena, so that headless runs fight: it
// walks to the nearest creature it can strike, faces it and presses attack, and fires the skill
// when two or more creatures stand around it (or one that is far from dead). It drives the hero
// through the same calls the player's controls use.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class HeroController;
class Room;
class UnitController;

class ArenaHeroFighter : public Component {
 public:
  float thinkInterval = 0.1f;   // seconds between two decisions
  float attackReach = 0.6f;     // share of the hero's melee range at which it stops and swings
  float skillRadius = 2.5f;     // creatures this near count for the skill
  int skillCrowd = 2;           // creatures near enough to fire the skill

  void Init(HeroController& hero, Room& room);

  int presses() const { return presses_; }
  int skills() const { return skills_; }

 protected:
  void Update(float deltaTime) override;

 private:
  UnitController* NearestCreature() const;

  Weak<HeroController> hero_;
  Weak<Room> room_;
  float timer_ = 0.0f;
  int presses_ = 0;
  int skills_ = 0;
};

}  // namespace lf
