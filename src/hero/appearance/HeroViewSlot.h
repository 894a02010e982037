// The attachment points on the hero's model that hold worn items' models: a plain slot (hands),
// the head's (a helmet hides the hair) and the body's (body armour gives the clothes its colour).
// The hero controller and the menu's preview create the models; a slot holds one, puts it in
// place and removes it.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentRegistry;
class MeshRenderer;
class Node;

class HeroViewSlot : public Component {
 public:
  bool isEmpty() const { return !view_; }
  Node* view() const { return view_.Get(); }
  bool Contains(const Node* view) const { return view && view_.Get() == view; }

  // Removes the model held before (destroys it), then holds `view` (may be null): moved to the
  // slot's layer, local placement reset (no offset, no turn, scale 1).
  virtual void Set(Node* view);
  // Removes the held model, if any.
  virtual void Release();

  // The slot on `anchor` holds `view`; an anchor without a slot leaves the model as it is.
  static void Hold(Node& anchor, Node& view);
  // Takes a worn model off: through the slot that holds it (which then shows what it hid), else
  // it is only destroyed.
  static void Remove(Node& view);

 protected:
  void RemoveHeld();

 private:
  Weak<Node> view_;
};

class HeadHeroViewSlot : public HeroViewSlot {
 public:
  Weak<Node> hair;  // the node that holds the hair

  // The hair shows only while the slot is empty.
  void Set(Node* view) override;
  void Release() override;

  // "hair": path of the hair's node.
  void Configure(const ComponentConfig& config) override;
};

class BodyHeroViewSlot : public HeroViewSlot {
 public:
  static constexpr const char* CLOTH_PREFIX = "Cloth";

  Weak<Node> body;  // the model whose parts named "Cloth…" are the clothes

  // After the body's look changed: its clothes as they are now are the default again, and worn
  // armour keeps them coloured.
  void Init();
  // Armour gives the clothes its main colour (its part "Torso", else its first mesh); none
  // brings the clothes' own colours back.
  void Set(Node* view) override;
  void Release() override;

  // "body": path of the model.
  void Configure(const ComponentConfig& config) override;

 private:
  struct Cloth {
    Weak<MeshRenderer> mesh;
    glm::vec4 color{1.0f};
  };
  void Capture();
  void ShowCloth();

  std::vector<Cloth> defaults_;
};

// "HeroViewSlot", "HeadHeroViewSlot", "BodyHeroViewSlot".
void RegisterHeroViewSlots(ComponentRegistry& registry);

}  // namespace lf
