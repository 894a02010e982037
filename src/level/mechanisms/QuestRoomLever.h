// A quest room lever with two positions: the hero pulls it, its handle turns on (or back off), and
// when the turn ends the lever flips its position and tells its quest. It then stays unusable until
// the quest enables it again (SetStageTrigger(true)) or resets it.
#pragma once

#include <functional>
#include <string>

#include "level/elements/InteractableElement.h"
#include "level/elements/RoomElement.h"
#include "level/mechanisms/MechanismRoomWatch.h"

namespace lf {

class AudioSource;
class ElementAnimation;
class Location;

class QuestRoomLeverView : public Component {
 public:
  Weak<ElementAnimation> turnOnAnimation;
  Weak<ElementAnimation> turnOffAnimation;
  Weak<AudioSource> audioSource;  // may be empty
  // May be empty: the lamp shown while the lever stands on, and the one shown while it stands off.
  Weak<Node> onLamp;
  Weak<Node> offLamp;

  // Each plays the sound and its animation with callback (at once without an animation); the
  // lamps change when the turn has ended.
  void TurnOn(std::function<void()> callback);
  void TurnOff(std::function<void()> callback);
  bool isPlaying() const;
  void ShowPosition(bool on);
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override { ShowPosition(false); }

 private:
  void Turn(ElementAnimation* animation, bool on, std::function<void()> callback);
};

class QuestRoomLever : public RoomElement, public InteractableElement {
 public:
  using Callback = std::function<void(QuestRoomLever&)>;

  std::string prefab;  // the QuestRoomLeverView template, or "" for none

  // Keeps both callbacks (either may be empty), makes the view under the lever and joins the room's
  // elements. Once the room is removed the lever is unusable and calls neither callback.
  void Init(Location& room, Callback onInteract, Callback onTriggered);

  InteractionType interactionType() const override { return InteractionType::Use; }
  // Not while triggered, nor while its handle still turns, nor once its room has gone.
  bool interactable() const override;
  float range() const override { return 0.0f; }
  // Turns the handle to the other position; onInteract runs at once, onTriggered when the turn ends.
  void Interact(Node& hero) override;

  // true enables the lever, false disables it; its position stays.
  void SetStageTrigger(bool value) override { isTriggered_ = !value; }
  // A lever that is on turns back off (unusable while it turns) and is usable again afterwards; a
  // lever that is off is left as it is. Calls neither callback.
  void Reset();

  bool isTurnedOn() const { return isTurnedOn_; }
  bool isTriggered() const { return isTriggered_; }
  // The handle is turning (a pull or a reset).
  bool isMoving() const { return moving_; }
  QuestRoomLeverView* view() const { return view_.Get(); }

  void Configure(const ComponentConfig& config) override;

 private:
  void Finish();
  void FinishReset();

  Callback onInteract_;
  Callback onTriggered_;
  Weak<QuestRoomLeverView> view_;
  MechanismRoomWatch watch_;
  bool isTriggered_ = false;
  bool isTurnedOn_ = false;
  bool moving_ = false;
};

}  // namespace lf
