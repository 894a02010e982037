// Spikes: every `cooldown` seconds they shoot up out of their plate, strike their box once at the
// top, and sink back; the timer starts again once they are down.
#pragma once

#include <functional>
#include <string>

#include "level/mechanisms/QuestRoomTrap.h"

namespace lf {

class AudioSource;
class ElementAnimation;

class QuestRoomTrapSpikesView : public Component {
 public:
  Weak<ElementAnimation> showAnimation;
  Weak<ElementAnimation> hideAnimation;
  Weak<AudioSource> audioSource;  // may be empty

  // Plays the sound and the rise; callback at the top (at once without an animation).
  void Show(std::function<void()> callback);
  // Plays the sinking; callback when down.
  void Hide(std::function<void()> callback);
  void Configure(const ComponentConfig& config) override;
};

class QuestRoomTrapSpikes : public QuestRoomTrap {
 public:
  std::string prefab;  // the QuestRoomTrapSpikesView template, or "" for none

  QuestRoomTrapSpikesView* view() const { return view_.Get(); }
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void Strike();
  void Down();

  Weak<QuestRoomTrapSpikesView> view_;
};

}  // namespace lf
