// Gates that a scenario stage closes (they cut the walkable surface) and opens with an animation.
#pragma once

#include <string>

#include "level/elements/RoomElement.h"

namespace lf {

class AudioSource;
class ElementAnimation;
class NavObstacle;

class GatesView : public Component {
 public:
  Weak<ElementAnimation> openAnimation;
  Weak<NavObstacle> navMeshObstacle;
  Weak<AudioSource> audioSource;  // may be empty

  // Plays the open animation and the sound; when the animation ends the obstacle is released so
  // units walk through.
  void Trigger();
  void Configure(const ComponentConfig& config) override;
};

class RoomElementGates : public RoomElement {
 public:
  std::string prefab;

  // Creates the view (switched off) when there is none.
  void Init();
  // true: the gates are switched on, closed. false: gates that were closed open with their
  // animation; gates never closed are simply switched off.
  void SetStageTrigger(bool value) override;

  bool isTriggered() const { return isTriggered_; }
  GatesView* view() const { return view_.Get(); }
  void Configure(const ComponentConfig& config) override;

 private:
  Weak<GatesView> view_;
  bool isTriggered_ = false;
};

}  // namespace lf
