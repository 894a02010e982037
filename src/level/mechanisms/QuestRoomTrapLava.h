// A lava trap: every `cooldown` seconds it lobs a bomb from where it stands to its target point; a
// bomb that lands leaves its area effect there, aimed at the room's hero. A warning mark at the
// target point shows while bombs are in the air.
#pragma once

#include <string>

#include "level/elements/RoomElement.h"
#include "level/mechanisms/MechanismRoomWatch.h"

namespace lf {

class AudioSource;
class Grenade;
class Location;

class QuestRoomTrapLava : public RoomElement {
 public:
  Weak<Node> targetPoint;      // where the bombs land (the trap's own node when none is set)
  std::string grenadePrefab;   // a Grenade template
  std::string areaEffectPrefab;  // an AreaEffect template, may be empty
  float damage = 1.0f;
  float cooldown = 1.0f;
  Weak<Node> warningMark;      // may be empty: shown while a bomb flies
  Weak<AudioSource> audioSource;  // may be empty: played at each shot

  // The room whose hero the bombs' zones aim at (given by the quest).
  void Init(Location& room);
  // true arms the trap, false disarms it; bombs in the air still land.
  void SetStageTrigger(bool value) override { disabled_ = !value; }

  bool disabled() const { return disabled_; }
  float timer() const { return timer_; }
  int bombsInFlight() const { return inFlight_; }
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void Shoot();
  void Land(const glm::vec3& point);
  void ShowMark();

  MechanismRoomWatch watch_;
  float timer_ = 0.0f;
  bool disabled_ = false;
  int inFlight_ = 0;
};

}  // namespace lf
