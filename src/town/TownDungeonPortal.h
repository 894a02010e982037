// The way back to the spot in the dungeon where the hero read a portal scroll: armed only while the
// saved town portal is active, its mark shows on the ground.
#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "level/elements/InteractableElement.h"

namespace lf {

class TownDungeonPortal : public AObject, public InteractableElement {
 public:
  glm::vec3 point{0.0f, 0.0f, 1.5f};  // where a hero arriving by scroll stands
  std::string marker = "Marker";       // child shown while armed; "" for none

  glm::vec3 spawnPoint() const;
  bool used() const { return used_; }
  bool armed() const { return static_cast<bool>(callback_); }
  // Arms the portal.
  void Init(std::function<void()> callback);

  InteractionType interactionType() const override { return InteractionType::Exit; }
  bool interactable() const override { return !used_ && callback_; }
  // The hero vanishes in its teleport effect and the callback runs.
  void Interact(Node& hero) override;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  void ShowMarker(bool show);
  std::function<void()> callback_;
  bool used_ = false;
};

}  // namespace lf
