// A trap: armed and hidden until the room's hero comes within range, then it fires once, shows its
// view, says "trap" over the hero and plays its sound. A trap restored as sprung is shown and spent.
#pragma once

#include <string>

#include "platform/scene/Weak.h"
#include "scenarios/triggers/ScenarioTrigger.h"

namespace lf {

class TrapScenarioTrigger : public ScenarioTrigger {
 public:
  float range = 1.0f;
  Weak<Node> view;            // shown once the trap is sprung
  std::string audioSource;    // effect clip played when it is sprung ("TrapFire")
  std::string message = "trap";  // localisation key said over the hero

  void Init(Room& room, Callback callback) override;
  // value true: shown and spent (a trap that has fired); false: hidden and armed.
  void Setup(bool value);
  void SetShow(bool value);
  bool activated() const { return isTriggered_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  Weak<Room> room_;
};

}  // namespace lf
