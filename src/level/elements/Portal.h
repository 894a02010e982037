// A portal to another floor or to the town: used once, its view plays, then it calls back with its
// destination. DungeonEntrance is a way through that the hero walks instead of teleporting.
#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "level/elements/Destination.h"
#include "level/elements/InteractableElement.h"

namespace lf {

class AudioSource;
class ElementAnimation;

class PortalView : public Component {
 public:
  Weak<ElementAnimation> openAnimation;
  Weak<AudioSource> audioSource;  // may be empty

  // Plays the open animation with callback (at once when there is none) and the sound.
  void Open(std::function<void()> callback);
  void Configure(const ComponentConfig& config) override;
};

class Portal : public AObject, public InteractableElement {
 public:
  // Called with the destination once the portal has opened; false when the way was refused (the
  // last floor down, the first floor up): the portal is not spent and can be used again.
  using Callback = std::function<bool(Destination)>;

  std::string prefab;
  glm::vec3 point{0.0f, 0.0f, 1.5f};  // where an arriving hero appears, in the portal's local space
  Destination destination = Destination::Down;

  glm::vec3 spawnPoint() const { return node().TransformPoint(point); }

  InteractionType interactionType() const override { return InteractionType::Exit; }
  bool interactable() const override { return !used_; }
  // Without a view the callback runs at once, before the hero starts its teleport.
  void Interact(Node& hero) override;

  void Init(Callback callback);
  bool used() const { return used_; }
  PortalView* view() const { return view_.Get(); }

  void Configure(const ComponentConfig& config) override;

 protected:
  // Opens (or at once finishes) and marks the portal used.
  void Use();
  void FinishUse();
  // Tells the user it is leaving, unless the way was refused at once.
  void Announce(Node& hero, bool teleport);

  Weak<PortalView> view_;
  bool used_ = false;
  bool announced_ = false;  // the user was told it is leaving (OnRelocating)
  Weak<Node> user_;

 private:
  Callback callback_;
};

class DungeonEntrance : public Portal {
 public:
  void Interact(Node& hero) override;
};

}  // namespace lf
