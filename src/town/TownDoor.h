// A door between two areas of the town. Using it moves the hero to the spawn point of the door it is
// connected to (named by `connection`); it stays open until the hero comes back into its area.
#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "level/elements/InteractableElement.h"

namespace lf {

class TownDoor : public AObject, public InteractableElement {
 public:
  using Callback = std::function<void(TownDoor& destination)>;

  glm::vec3 point{0.0f, 0.0f, 1.5f};  // where a hero coming through stands, in the door's space
  std::string connection;              // node name of the door on the other side; "" leads nowhere
  TownDoor* connected = nullptr;       // resolved by the town at Init

  glm::vec3 spawnPoint() const;
  bool opened() const { return opened_; }

  void Init(Callback callback) { callback_ = std::move(callback); }
  void Reset() { opened_ = false; }

  InteractionType interactionType() const override { return InteractionType::Exit; }
  bool interactable() const override { return !opened_; }
  // Nothing for a door that leads nowhere.
  void Interact(Node& hero) override;

  void Configure(const ComponentConfig& config) override;

 private:
  Callback callback_;
  bool opened_ = false;
};

}  // namespace lf
