/*
 * Shows one hero on the menu's stage: Setup dresses the model and Init hangs the worn items on the
 * slot nodes, each replacing what the previous call showed. Select starts the cast gesture; its
 * moment arrives through the animator's event, or directly where there is no such trigger, and
 * both ways end in OnCast, which plays the cry and raises `onCast`. Update turns or sways the
 * model independently of all this. The model, body slot and item catalogue are looked up when
 * first needed.
 */
#include "hero/appearance/HeroPreviewView.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "hero/appearance/HeroViewSlot.h"
#include "hero/appearance/WornModels.h"
#include "items/catalogue/ItemConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/world/WorldItems.h"
#include "platform/animation/Animator.h"
#include "platform/animation_nodes/AnimatorComponent.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/sound/SoundManager.h"

namespace lf {

Node* HeroPreviewView::ModelNode() {
  if (!model) model = node().Find("Model");
  return model.Get();
}

Animator* HeroPreviewView::animator() const {
  auto* component = node().GetComponent<AnimatorComponent>();
  return component ? component->animator() : nullptr;
}

// A catalogue given through SetCatalogue is used as it is. A failed lookup is not remembered, so a
// later call finds the world's items once they exist.
const ItemsResources* HeroPreviewView::itemCatalogue() {
  if (!catalogue_) {
    if (WorldItems* items = WorldItems::Find(runtime())) catalogue_ = items->sharedCatalogue();
  }
  return catalogue_.get();
}

Node* HeroPreviewView::SlotView(int index) const {
  if (index < 0 || index >= static_cast<int>(equipmentSlots.size())) return nullptr;
  Node* anchor = equipmentSlots[static_cast<std::size_t>(index)].view.Get();
  auto* slot = anchor ? anchor->GetComponent<HeroViewSlot>() : nullptr;
  return slot ? slot->view() : nullptr;
}

void HeroPreviewView::ResolveSlots() {
  for (EquipmentSlot& slot : equipmentSlots) {
    // Slots already resolved are left alone, so repeated Init calls search only for missing ones.
    // A slot without a path stays without a node, and items meant for it are skipped.
    if (slot.view || slot.viewPath.empty()) continue;
    slot.view = node().Find(slot.viewPath);
    if (!slot.view) Log::Error("Hero preview slot view not found [" + slot.viewPath + "]");
  }
}

// Every slot is emptied before anything else, so gear of the previous record disappears even when
// the new one leaves that slot out or the item catalogue is missing.
void HeroPreviewView::Init(const Data::Hero& data) {
  ResolveSlots();
  for (const EquipmentSlot& entry : equipmentSlots) {
    Node* anchor = entry.view.Get();
    if (!anchor) continue;
    if (auto* slot = anchor->GetComponent<HeroViewSlot>()) slot->Release();
  }
  const ItemsResources* catalogue = itemCatalogue();
  if (!catalogue) {
    Log::Error("HeroPreviewView: no item catalogue; the hero is shown without their gear");
    return;
  }
  for (const Data::Hero::Slot& entry : data.equipments) {
    // `slot` indexes the configured slots and `item` the inventory cells: an entry with slot 1 and
    // item 4 puts the fifth cell's item on the second slot. With four slots, slot 4 is out of
    // range and skipped.
    if (entry.slot < 0 || entry.slot >= static_cast<int>(equipmentSlots.size())) continue;
    if (entry.item < 0 || entry.item >= static_cast<int>(data.inventory.items.size())) continue;
    const std::optional<Data::Item>& cell = data.inventory.items[static_cast<std::size_t>(entry.item)];
    if (!cell) continue;
    const Data::Item& record = *cell;
    const ItemConfig* item = catalogue->FindItemByName(record.name);
    Node* anchor = equipmentSlots[static_cast<std::size_t>(entry.slot)].view.Get();
    if (!item || !item->isEquipment() || !anchor) continue;
    // The slot may have been filled by an earlier entry of this same record; the later entry
    // replaces it.
    if (auto* slot = anchor->GetComponent<HeroViewSlot>()) slot->Release();
    CreateWornModel(runtime(), *anchor, *item, record, catalogue);
    if (item->kind == ItemKind::Weapon) {
      if (Animator* state = animator(); state && state->HasParameter("WeaponType")) {
        state->SetFloat("WeaponType", item->equipment->animationType);
      }
    }
  }
}

void HeroPreviewView::Setup(const HeroSkin& skin) {
  Node* root = ModelNode();
  if (!root) {
    Log::Error("HeroPreviewView: no model to dress [" + node().name() + "]");
    return;
  }
  // The look goes on before the body slot's Init, because that call collects the model's cloth
  // meshes and must see the new ones. If armour is worn, it also tints them to match.
  look_.Apply(runtime(), *root, skin);
  if (!bodyEquipmentSlot) bodyEquipmentSlot = root->GetComponentInChildren<BodyHeroViewSlot>(true);
  if (BodyHeroViewSlot* slot = bodyEquipmentSlot.Get()) {
    if (!slot->body) slot->body = root;
    slot->Init();
  }
  selectClip_ = skin.audioConfig.selectClip;
}

void HeroPreviewView::Subscribe() {
  // Marked as subscribed only once an animator is found, so when Start comes too early, Select
  // tries again. The flag keeps later calls from subscribing a second time.
  if (subscribed_) return;
  Animator* state = animator();
  if (!state) return;
  subscribed_ = true;
  events_ = state->onEvent.Subscribe([this](Animator&, const AnimationEvent& event) {
    if (event.function == CAST_EVENT) OnCast();
  });
}

// With the "Cast" trigger, OnCast waits for the animation event. The fallback gesture does not
// wait for one, so OnCast runs at once, and it also runs when there is no animator at all.
void HeroPreviewView::Select() {
  Subscribe();
  Animator* state = animator();
  if (state && state->HasParameter(CAST_TRIGGER)) {
    state->SetTrigger(CAST_TRIGGER);
    return;
  }
  if (state && state->HasParameter(FALLBACK_TRIGGER)) state->SetTrigger(FALLBACK_TRIGGER);
  OnCast();
}

void HeroPreviewView::OnCast() {
  if (!selectClip_.empty()) {
    if (SoundManager* sounds = SoundManager::Find(runtime())) sounds->PlaySoundEffect(selectClip_);
  }
  onCast.Raise(*this);
}

void HeroPreviewView::Start() { Subscribe(); }

void HeroPreviewView::Update(float deltaTime) {
  if (turnSpeed == 0.0f) return;
  Node* root = ModelNode();
  if (!root) return;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  // Plain turning adds to the current rotation: at 18 degrees per second, a frame of 0.5 s adds 9
  // degrees. Multiplying on the left turns about the parent's up axis, whatever the model's own
  // tilt.
  if (swayAngle <= 0.0f) {
    root->SetLocalRotation(glm::angleAxis(glm::radians(turnSpeed * deltaTime), up) * root->localRotation());
    return;
  }
  if (root != swayingModel_) {  // a new look brings a new model: sway about the way it faces
    swayingModel_ = root;
    swayFacing_ = root->localRotation();
    swayPhase_ = 0.0f;
  }
  // angle = swayAngle · sin(phase): its top speed, swayAngle · dphase/dt, is turnSpeed.
  swayPhase_ = std::fmod(swayPhase_ + deltaTime * turnSpeed / swayAngle, 2.0f * glm::pi<float>());
  // The angle is applied to the stored facing, not to the last rotation, so errors do not build
  // up. With swayAngle 30 and turnSpeed 18 the phase grows by 0.6 radians a second, so a full sway
  // to both sides and back takes about 10.5 seconds.
  root->SetLocalRotation(glm::angleAxis(glm::radians(swayAngle * std::sin(swayPhase_)), up) * swayFacing_);
}

void HeroPreviewView::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  config.NodeReference("model", [this](Node* node) { model = node; });
  config.NodeReference("bodyEquipmentSlot", [this](Node* node) {
    bodyEquipmentSlot = node ? node->GetComponent<BodyHeroViewSlot>() : nullptr;
  });
  turnSpeed = fields.Float("turnSpeed", turnSpeed);
  swayAngle = fields.Float("swayAngle", swayAngle);
  // The list is rebuilt in the configured order, and that order is what stored equipment entries
  // index. Reordering the entries therefore moves items to other slots.
  equipmentSlots.clear();
  fields.Array("equipmentSlots", [&](const JsonReader& entry, std::size_t index) {
    EquipmentSlot slot;
    const std::string type = entry.String("type", "MainHand");
    bool known = false;
    for (lf::EquipmentSlot candidate :
         {lf::EquipmentSlot::Head, lf::EquipmentSlot::MainHand, lf::EquipmentSlot::Hand, lf::EquipmentSlot::Body}) {
      if (SlotName(candidate) == type) {
        slot.type = candidate;
        known = true;
      }
    }
    // An unknown type is reported, but the entry is still added, so the slots after it keep their
    // indices.
    if (!known) entry.FieldError("type", "unknown slot \"" + type + "\" (Head, MainHand, Hand or Body)");
    slot.viewPath = entry.String("view");
    equipmentSlots.push_back(slot);
    (void)index;
  });
}

}  // namespace lf
