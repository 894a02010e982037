// Water that changes colour when its quest is solved: set to its first or last colour at once, or
// fading from the first to the last.
#pragma once

#include <functional>

#include "level/elements/RoomElement.h"

namespace lf {

class AudioSource;
class MaterialColorAnimation;

class QuestRoomWater : public RoomElement {
 public:
  Weak<MaterialColorAnimation> waterAnimation;
  Weak<AudioSource> audioSource;  // may be empty: played as the colour starts to change

  // true: the animation's startColor at once; false: its endColor.
  void SetStageTrigger(bool value) override;
  // Fades from start to end colour, then callback (at once without an animation). A water whose
  // node is gone by then calls nothing.
  void ChangeColor(std::function<void()> callback);
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf
