// Everything the hero can pick up, open, break or read lies in the world as an Item: a scene object
// whose node is named after its template (the catalogue key of a pickup), with its wear, its "new"
// mark and its data string. A location lists its items (LocationItems) and the hero finds them
// among the location's interactable elements.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "items/catalogue/ItemQuality.h"
#include "level/elements/InteractableElement.h"
#include "platform/events/Event.h"

namespace lf {

class Location;
class PickupItem;
class Random;

// What items ask of the one who uses them (the hero's controller implements it).
class ItemPicker {
 public:
  virtual ~ItemPicker() = default;
  // Takes a pickup: plays the pick-up and, at its moment, stores the item and runs callback (only
  // if the item still exists). False, with nothing done, when the item cannot be taken (a full
  // backpack).
  virtual bool PickUp(PickupItem& item, std::function<void()> callback) = 0;
  // Plays the pick-up and runs callback at its moment (chests).
  virtual void PickUp(std::function<void()> callback) = 0;
  // Says the localised text of tag.
  virtual void SayTag(std::string_view tag) = 0;
  // Starts a conversation with the one whose node this is (tips).
  virtual void Dialog(Node& /*speaker*/) {}
};

class Item : public AObject, public InteractableElement {
 public:
  Event<Item&> onRemove;  // the item leaves the world by Remove()
  bool disabled = false;  // not interactable while true

  float condition() const { return condition_; }
  void SetCondition(float value) { condition_ = value; }
  bool recent() const { return recent_; }
  void SetRecent(bool value) { recent_ = value; }
  const std::string& data() const { return data_; }
  void SetData(std::string value) { data_ = std::move(value); }

  // InteractableElement.
  bool interactable() const override { return !disabled && !removed_; }
  float range() const override { return 0.0f; }
  InteractionType interactionType() const override { return InteractionType::PickUp; }
  // Finds the ItemPicker on the hero's node and calls Interact(picker); nothing without one.
  void Interact(Node& hero) override;

  // Called by the location when the item joins it; the base does nothing.
  virtual void Init(Location& /*location*/, bool /*withEffect*/) {}
  virtual void Interact(ItemPicker& /*picker*/) {}
  // Gives this copy its random properties; the base does nothing.
  virtual void Generate(Random& /*random*/, ItemQuality /*minQuality*/) {}
  virtual ItemQuality GetQuality() const { return ItemQuality::White; }
  // onRemove, then Destroy(). Once only.
  virtual void Remove();
  // Destroys the item's scene object (at the end of the frame) without raising onRemove.
  virtual void Destroy();
  bool removed() const { return removed_; }

  // Where the item is to be saved: where it will come to rest while something carries it (an item
  // flying out of a chest), else where it is.
  glm::vec3 restingPosition() const { return landing_ ? landing_->position : position(); }
  glm::quat restingRotation() const { return landing_ ? landing_->rotation : rotation(); }
  void SetLanding(const glm::vec3& position, const glm::quat& rotation) { landing_ = Landing{position, rotation}; }
  void ClearLanding() { landing_.reset(); }

  const std::string& templateName() const;

  void Configure(const ComponentConfig& config) override;

 protected:
  float condition_ = 0.0f;
  bool recent_ = false;
  std::string data_;
  bool removed_ = false;

 private:
  struct Landing {
    glm::vec3 position;
    glm::quat rotation;
  };
  std::optional<Landing> landing_;
};

}  // namespace lf
