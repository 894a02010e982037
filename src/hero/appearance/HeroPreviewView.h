// The hero shown on the menu's stage: the hero's model with its look and worn items, idling under
// its animator and slowly turning. The preview controller (HeroPreviewController) drives it.
#pragma once

#include <string>
#include <vector>

#include "core/data/Data.h"
#include "hero/appearance/HeroSkinModel.h"
#include "items/catalogue/ItemQuality.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Animator;
class BodyHeroViewSlot;
class ItemsResources;
class Node;

class HeroPreviewView : public Component {
 public:
  static constexpr const char* CAST_TRIGGER = "Cast";
  static constexpr const char* CAST_EVENT = "OnCast";
  // The gesture of an animator without "Cast": the skill's spin.
  static constexpr const char* FALLBACK_TRIGGER = "UseSkill";

  struct EquipmentSlot {
    lf::EquipmentSlot type = lf::EquipmentSlot::MainHand;
    Weak<Node> view;       // the slot's node on the model
    std::string viewPath;  // its path under the preview's node, as configured
  };

  Weak<Node> model;  // default: the child "Model"
  // As the hero's: the index is the slot index stored in Data::Hero::equipments.
  std::vector<EquipmentSlot> equipmentSlots;
  Weak<BodyHeroViewSlot> bodyEquipmentSlot;  // default: the first below the model
  float turnSpeed = 18.0f;                   // degrees per second about the up axis; 0 stands still
  // Above 0, the model sways this many degrees either side of the way it faced instead of turning
  // round, so the face and the front of the clothes stay in view (turnSpeed is then its top speed).
  float swayAngle = 0.0f;

  // Raised when the cast gesture's moment comes (its animation event, or at once without one).
  Event<HeroPreviewView&> onCast;

  // Takes every worn model off, then puts on those of the record's equipment (entries whose cell
  // holds a catalogue equipment item; others are skipped); a weapon sets the animator's float
  // "WeaponType".
  void Init(const Data::Hero& data);
  // Shows the look: body, face, hair and their colours; the select cry becomes the skin's.
  void Setup(const HeroSkin& skin);
  // The cast gesture (trigger "Cast", or "UseSkill" when the animator lacks it); its moment plays
  // the select cry.
  void Select();
  // The worn model in slot `index`, or nullptr.
  Node* SlotView(int index) const;
  const HeroSkinModel& look() const { return look_; }
  const std::string& selectClip() const { return selectClip_; }

  void SetCatalogue(std::shared_ptr<const ItemsResources> catalogue) { catalogue_ = std::move(catalogue); }

  // "model", "equipmentSlots" [{"type", "view"}], "bodyEquipmentSlot" (node paths), "turnSpeed",
  // "swayAngle".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  Node* ModelNode();
  void ResolveSlots();
  Animator* animator() const;
  void Subscribe();
  void OnCast();
  const ItemsResources* itemCatalogue();

  HeroSkinModel look_;
  std::string selectClip_;
  std::shared_ptr<const ItemsResources> catalogue_;
  Subscription events_;
  bool subscribed_ = false;
  Node* swayingModel_ = nullptr;  // identity only: the model whose facing swayFacing_ holds
  glm::quat swayFacing_{1.0f, 0.0f, 0.0f, 0.0f};
  float swayPhase_ = 0.0f;  // radians
};

}  // namespace lf
