// A townsperson the hero can talk to: an NPC and an interactable element of its location. Talking
// runs its behaviour's dialog start and raises the hero's dialog event with this node as the
// speaker; when no conversation opens, the behaviour goes back to its walk.
#pragma once

#include "level/elements/InteractableElement.h"
#include "npcs/NpcController.h"

namespace lf {

class DialogController;

class CitizenController : public NpcController, public InteractableElement {
 public:
  float interactionRange = 1.2f;

  // A dialog controller, a visible view, not hidden.
  bool interactable() const override;
  float range() const override { return interactionRange; }
  InteractionType interactionType() const override { return InteractionType::Talk; }
  void Interact(Node& hero) override;

  // Joins the location's elements and starts the behaviour.
  void Init(Location& location) override;
  void Release() override;
  // Out of play for the rest of the scene (a character who waits elsewhere).
  void Hide();
  bool hidden() const { return hidden_; }

  DialogController* dialogController() const { return dialogController_.Get(); }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  Weak<DialogController> dialogController_;
  bool hidden_ = false;
};

}  // namespace lf
