// Base of the timed traps that strike a box (flame jets, spikes): a timer counted up from `delay`
// fires the trap when it reaches `cooldown`; disabled, the trap does not start another firing.
// A trap stops for good once its room is removed.
#pragma once

#include "level/elements/RoomElement.h"
#include "level/mechanisms/MechanismRoomWatch.h"
#include "platform/physics/LayerMask.h"
#include "units/combat/AttackSurface.h"

namespace lf {

class QuestRoomTrap : public RoomElement {
 public:
  AttackSurface attackSurface;
  LayerMask targetsMask = NO_LAYERS;
  float damage = 1.0f;
  float delay = 1.0f;     // the timer's starting value: a phase offset
  float cooldown = 1.0f;  // the timer value at which the trap fires

  // true arms the trap, false disarms it (a firing in progress ends as usual).
  void SetStageTrigger(bool value) override { disabled_ = !value; }

  bool disabled() const { return disabled_; }
  bool isPlaying() const { return isPlaying_; }
  float timer() const { return timer_; }
  // "attackSurface" (see AttackSurface::Read), "targetsMask" (layer numbers), "damage", "delay", "cooldown".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  // Every Hittable of targetsMask in the box receives Damage(damage, the trap's position, force 1),
  // without a status effect, not critical. Returns how many were struck.
  int Hit();
  // The trap's room was removed: it must not act any more.
  bool stopped() const { return watch_.left(); }

  bool disabled_ = false;
  bool isPlaying_ = false;
  float timer_ = 0.0f;

 private:
  MechanismRoomWatch watch_;
};

}  // namespace lf
