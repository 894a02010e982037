// A door to the neighbouring room: the hero uses it, its view swings open, then the door calls back
// with its side so the floor driver can build the next room. A scenario stage may lock it.
#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/data/Direction.h"
#include "level/elements/InteractableElement.h"
#include "level/elements/RoomElement.h"

namespace lf {

class AudioSource;
class ElementAnimation;

class DoorView : public Component {
 public:
  Weak<ElementAnimation> openAnimation;
  Weak<Node> lockedView;  // shown while the door is locked
  Weak<AudioSource> audioSource;  // may be empty

  // Plays the open animation with callback (at once when there is none) and the sound.
  void Open(std::function<void()> callback);
  void Lock();
  void Unlock();
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
};

class Door : public RoomElement, public InteractableElement {
 public:
  // Called with the door's side once it has opened; false when the way was refused (the hero
  // stays in this room and the door can be used again).
  using Callback = std::function<bool(Direction)>;

  std::string prefab;            // the DoorView template, or "" for none
  glm::vec3 point{0.0f, 0.0f, -2.5f};  // where an arriving hero appears, in the door's local space

  glm::vec3 spawnPoint() const { return node().TransformPoint(point); }
  // The side whose world axis best matches the door's forward axis (Up, Right, Down, Left tested
  // in that order, the first of equal matches winning).
  Direction direction() const;

  InteractionType interactionType() const override { return InteractionType::Exit; }
  bool interactable() const override { return !locked_ && !opened_; }
  void Interact(Node& hero) override;

  // Keeps callback and creates the view as a child of the door.
  void Init(Callback callback);
  void SetStageTrigger(bool value) override { Lock(value); }
  void Lock(bool value);

  bool locked() const { return locked_; }
  bool opened() const { return opened_; }
  DoorView* view() const { return view_.Get(); }

  void Configure(const ComponentConfig& config) override;

 private:
  Weak<DoorView> view_;
  void Finish();  // after the view opened: asks the callback, and un-spends the door on refusal

  Callback callback_;
  bool opened_ = false;
  bool announced_ = false;  // the user was told it is leaving (OnRelocating)
  Weak<Node> user_;
  bool locked_ = false;
};

}  // namespace lf
