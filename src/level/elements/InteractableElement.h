// What the hero can use in a location (doors, portals, levers, items): the interaction kind shown
// on the use button, whether it can be used now, how near the hero must be, and the use itself.
// Also the hero's side of a relocation: elements that move the hero tell it through ElementUser.
#pragma once

namespace lf {

class Node;

// The values are part of the game's interface (the use button's icon), so they are fixed.
enum class InteractionType : int { Exit = 0, Search = 1, PickUp = 2, Use = 3, Talk = 4, Rest = 5 };

class InteractableElement {
 public:
  virtual ~InteractableElement() = default;
  virtual InteractionType interactionType() const = 0;
  virtual bool interactable() const = 0;
  virtual float range() const { return 0.0f; }
  // `hero` is the node of the one who uses the element.
  virtual void Interact(Node& hero) = 0;
};

// A component on the hero's node that hears when an element starts moving it elsewhere: the hero
// stops and the display closes; with `teleport` the hero also hides behind a teleport effect.
// When the way turns out shut after the element opened (its target cannot be built, or the floor
// has no floor beyond it), OnRelocationCancelled follows: the hero shows again and may act. A way
// refused at once is not announced at all.
class ElementUser {
 public:
  virtual ~ElementUser() = default;
  virtual void OnRelocating(bool teleport) = 0;
  virtual void OnRelocationCancelled() {}
};

}  // namespace lf
