// A lever that the owning scenario enables through its stages: the hero pulls it once, its view
// turns, and when the turn ends the lever calls back.
#pragma once

#include <functional>
#include <string>

#include "level/elements/InteractableElement.h"
#include "level/elements/RoomElement.h"

namespace lf {

class AudioSource;
class LightComponent;
class Location;
class RotateAnimation;

class LeverView : public Component {
 public:
  Weak<RotateAnimation> rotateAnimation;
  Weak<LightComponent> lightSource;
  Weak<AudioSource> audioSource;  // may be empty

  // Plays the turn and the sound; when the turn ends, turns off, then calls callback.
  void Trigger(std::function<void()> callback);
  // Sets the handle to the turn's end rotation at once and switches the light off.
  void TurnOff();
  void Configure(const ComponentConfig& config) override;
};

class Lever : public RoomElement, public InteractableElement {
 public:
  std::string prefab;

  InteractionType interactionType() const override { return InteractionType::Use; }
  bool interactable() const override { return !isTriggered_; }
  void Interact(Node& hero) override;

  // Keeps callback, creates the view when there is none, and joins the room's elements.
  void Init(Location& room, std::function<void()> callback);
  // true enables the lever, false disables it and turns its view off.
  void SetStageTrigger(bool value) override;

  LeverView* view() const { return view_.Get(); }
  void Configure(const ComponentConfig& config) override;

 private:
  Weak<LeverView> view_;
  std::function<void()> callback_;
  bool isTriggered_ = false;
};

}  // namespace lf
