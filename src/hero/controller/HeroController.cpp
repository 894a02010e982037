/*
 * Runs the hero from loading to death by passing work between the save record, the view, the
 * movement and the inventory. Init must come first, since it finds the companion components and
 * wears the stored equipment; InitLocation then ties the hero to a place, and removal of that
 * place writes energy, injury and effects back to the record. From then on FixedUpdate drives
 * arrival, the search for something to use and the energy drain. Equipment changes go through
 * Equip and ReleaseSlotView, which keep worn_, the stats, the models and the weapon, shield and
 * armour indexes in step. Companions are held weakly and looked up at each use, so most steps
 * simply do less when one is absent.
 */
#include "hero/controller/HeroController.h"

#include <algorithm>
#include <cmath>

#include "core/localization/Localizator.h"
#include "hero/appearance/HeroSkinController.h"
#include "hero/appearance/HeroViewSlot.h"
#include "hero/controller/HeroView.h"
#include "hero/skills/HeroSkillsController.h"
#include "hero/skin/HeroSkinConfig.h"
#include "items/catalogue/ItemConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "level/rooms/Location.h"
#include "level/rooms/Room.h"
#include "loot/world/LocationItems.h"
#include "loot/world/PickupItem.h"
#include "loot/world/WorldItems.h"
#include "platform/log/Log.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/preview/HeroRenderer.h"
#include "presentation/preview/ItemRenderer.h"
#include "presentation/sound/SoundManager.h"
#include "scenarios/base/RoomScenario.h"
#include "units/movement/Movement.h"
#include "units/projectiles/Mount.h"
#include "units/status/StatusEffectsController.h"

namespace lf {

namespace {
// Has static lifetime because slotItem returns a reference to it for an empty slot.
const std::string NO_ITEM;
constexpr const char* TOWN_SCENE = "Town";
}  // namespace

// ---- start and location -------------------------------------------------------------------

void HeroController::Init(Data::Hero& data) {
  // The record is borrowed, not copied: it has to outlive the hero's use of it, and changes such
  // as money go straight into it.
  data_ = &data;
  if (!catalogue_) {
    if (WorldItems* items = WorldItems::Find(runtime())) catalogue_ = items->sharedCatalogue();
  }
  if (!progress_) {
    JsonErrors errors;
    progress_ = runtime().resources().Load<HeroProgressSystem>(HeroProgressSystem::PATH, errors);
    for (const JsonError& error : errors.all()) Log::Error(error.ToString());
    // A table that fails to load is replaced by a default one, because stats_.Init below
    // dereferences progress_ without a check.
    if (!progress_) progress_ = std::make_shared<const HeroProgressSystem>();
  }
  SetInjury(data.injury);
  // Only the upper end is limited here, so a record saved under a larger maxLimit comes down to
  // the present one: 120 stored with a limit of 100 gives 100.
  energy_ = std::min(data.energy, energyConfig.maxLimit);
  armors_.clear();
  // worn_ runs parallel to equipmentSlots, one entry for each slot. Code that checks an index
  // against one vector goes on to use it in the other, so the two sizes must stay equal.
  worn_.assign(equipmentSlots.size(), Worn{});
  weaponSlot_ = shieldSlot_ = -1;
  // Stays false on both early returns below. Die, OnLocationRemoved and the pick-up callbacks test
  // it before they touch the inventory or the effects, which are not set up until later.
  equipmentReady_ = false;

  // Views that are already set are kept. A path that leads nowhere is only logged, and
  // CreateWornView then hangs the piece on the hero's own node.
  for (EquipmentSlot& slot : equipmentSlots) {
    if (!slot.view && !slot.viewPath.empty()) {
      slot.view = node().Find(slot.viewPath);
      if (!slot.view) Log::Error("Hero slot view not found [" + slot.viewPath + "]");
    }
  }
  view_ = node().GetComponent<HeroView>();
  // Has to follow the lookup of view_, which receives the voice when the node has no
  // HeroSkinController.
  ApplySkinVoice(data.skin);
  movement_ = node().GetComponent<Movement>();
  effects_ = node().GetComponent<StatusEffectsController>();
  skills_ = node().GetComponent<HeroSkillsController>();
  if (!defaultWeapon.attackSurface.transform) defaultWeapon.attackSurface.transform = &node();
  BindParts(movement_.Get(), view_.Get());
  combat_.Init(*this);
  if (!catalogue_) {
    Log::Error("The hero has no item catalogue");
    return;
  }
  // Stats come before the inventory, which is handed stats_, and before the equipment loop, which
  // adds each piece's stats to them.
  stats_.Init(data, catalogue_->config(), *progress_);

  if (HeroView* view = view_.Get()) {
    // When picking starts, the hero is halted so that it doesn't slide or run through the
    // animation; the end of picking needs no action.
    pickUpState_ = view->onPickUpState.Subscribe([this](HeroView& v, bool picking) {
      if (!picking) return;
      v.SetRunning(false);
      if (Movement* movement = movement_.Get()) movement->Stop();
    });
  }
  if (Movement* movement = movement_.Get()) movement->SetSpeed(speed);
  if (HeroView* view = view_.Get()) view->Init();

  if (!alive()) {
    // A hero loaded dead keeps everything it stored; nothing is set up until it is resurrected.
    if (HeroView* view = view_.Get()) view->ShowDead();
    return;
  }
  // Item pictures for the screens and the quick slots come from the game's one item renderer.
  inventory_.Init(data, *catalogue_, *this, stats_, runtime().random(),
                  [this](std::string_view tag) { return Text(tag); }, ItemRenderer::Find(runtime()));
  if (StatusEffectsController* effects = effects_.Get()) effects->Init(this, data.effects);
  equipmentReady_ = true;
  if (HeroSkillsController* skills = skills_.Get()) skills->Init(*this);

  // Works on a copy because Equip may call UnequipSlot, which calls Unequip on the same record.
  // Walking data.equipments directly could then go on with an invalid iterator.
  const std::vector<Data::Hero::Slot> entries = data.equipments;
  for (const Data::Hero::Slot& entry : entries) {
    // Stored slots are indexes into the configured equipmentSlots. An entry beyond the present
    // configuration is skipped, as are cells without a record and items that aren't equipment.
    if (entry.slot < 0 || entry.slot >= static_cast<int>(equipmentSlots.size())) continue;
    const Data::Item* record = inventory_.GetItemData(entry.item);
    if (!record) continue;
    const ItemConfig* item = catalogue_->FindItemByName(record->name);
    if (item && item->isEquipment()) Equip(entry.slot, *item, *record);
  }
}

void HeroController::InitLocation(Location& location, const glm::vec3& position, const glm::quat& rotation) {
  // Whatever push, steering or path the hero had stays behind with the old place.
  walking_ = false;
  if (Movement* movement = movement_.Get()) {
    movement->Relocate(position, rotation);
  } else {
    SetPosition(position);
    SetRotation(rotation);
  }
  if (data_) {
    // The record gets the new place at once, so a save made right after arrival already points
    // here and not at the old location.
    data_->location.id = location.id();
    data_->location.position = position;
    data_->location.rotation = rotation;
  }
  energyConsuming_ = location.energyConsuming();
  InitLocation(location);
}

void HeroController::InitLocation(Location& location) {
  relocating_ = false;
  location_ = &location;
  // This callback is how the hero learns that its place is going away, which is its moment to
  // store its state and let go of location_.
  locationRemoved_ = location.onRemove.Subscribe([this](Location&) { OnLocationRemoved(); });
  if (HeroView* view = view_.Get()) view->SetVisible(true);
  if (alive()) {
    if (Movement* movement = movement_.Get()) movement->Init();
  }
}

// Copies the live values into the record before the link to the location is cut. Position isn't
// written here; InitLocation and Save do that.
void HeroController::OnLocationRemoved() {
  if (data_) {
    data_->energy = energy_;
    data_->injury = injury_;
    // Only an effects controller that was set up holds the hero's effects; a hero loaded dead keeps
    // the ones it stored.
    if (equipmentReady_) {
      if (StatusEffectsController* effects = effects_.Get()) data_->effects = effects->Save();
    }
  }
  locationRemoved_ = Subscription();
  location_ = nullptr;
  // The element in reach was chosen from this location's elements, so it is dropped along with the
  // location and listeners are told.
  SetInteractableElement(nullptr);
  if (Movement* movement = movement_.Get()) movement->Release();
}

void HeroController::Relocate(const glm::vec3& position, const glm::quat& rotation) {
  walking_ = false;
  Movement* movement = movement_.Get();
  if (!movement) {
    SetPosition(position);
    SetRotation(rotation);
    return;
  }
  // Movement is released before the jump and set up again after it. A dead hero is still moved,
  // but its movement stays released.
  movement->Release();
  movement->Relocate(position, rotation);
  if (alive()) movement->Init();
}

// Moves nothing itself: it only raises the request, and whoever listens to onRelocate carries it
// out.
void HeroController::Relocate() { onRelocate.Raise(*this); }

void HeroController::Teleport() {
  Relocate();
  if (HeroView* view = view_.Get()) view->Teleport();
}

void HeroController::OnRelocating(bool teleport) {
  Stop();
  relocating_ = true;
  if (teleport) {
    if (HeroView* view = view_.Get()) view->Teleport();
  }
}

void HeroController::OnRelocationCancelled() {
  // The way stayed shut: the hero is seen again where it stands and may act at once (the next
  // physics step looks for what is in reach).
  relocating_ = false;
  if (HeroView* view = view_.Get()) view->SetVisible(true);
  SetInteractableElement(nullptr);
  // SearchInteraction runs when the counter is a multiple of INTECACTION_DELAY, and 0 is one, so
  // the next step that gets past its guards searches at once.
  interactionTick_ = 0;
}

// ---- steering -----------------------------------------------------------------------------

bool HeroController::immobilize() const {
  // Attacking, picking up and skill use are read from the view, so without a view only a stun
  // holds the hero.
  if (stunned()) return true;
  HeroView* view = view_.Get();
  return view && (view->isAttacking() || view->isPickingUp() || view->isUsingSkill());
}

void HeroController::Move(const glm::vec3& vector) {
  HeroView* view = view_.Get();
  if (immobilize()) {
    if (view) view->SetRunning(false);
    return;
  }
  Movement* movement = movement_.Get();
  // Zero input doesn't count as taking over. Otherwise the idle stick, reported while a click's
  // walk is under way, would cancel that walk.
  if (walking_ && !Movement::IsZero(vector)) {
    // The keys or the joystick take over from a click's walk.
    walking_ = false;
    if (movement) movement->Stop();
  }
  // Reached with walking_ still set only for zero input; passing that on to Movement::Move would
  // disturb the path being followed.
  if (walking_) return;
  if (movement) movement->Move(vector);
  if (view) view->SetRunning(!Movement::IsZero(vector));
}

void HeroController::MoveTo(const glm::vec3& point) {
  if (immobilize()) return;
  Movement* movement = movement_.Get();
  if (!movement) return;
  movement->MoveTo(point);
  // Set only after the movement has its destination, since FixedUpdate compares that destination
  // with the position to find out whether the hero has arrived.
  walking_ = true;
  if (HeroView* view = view_.Get()) view->SetRunning(true);
}

void HeroController::Stop() {
  walking_ = false;
  if (Movement* movement = movement_.Get()) movement->Stop();
  if (HeroView* view = view_.Get()) view->SetRunning(false);
}

void HeroController::Look(const glm::vec3& point) {
  if (Movement* movement = movement_.Get()) {
    movement->Stop();
    movement->Look(point);
  }
}

void HeroController::UseSkill(int type) {
  if (HeroView* view = view_.Get()) view->UseSkill(type);
  onSkill.Raise(*this, type);
}

void HeroController::Stun(bool value) {
  // Cleared both when a stun begins and when it ends. SearchInteraction does nothing while the
  // hero is stunned and chooses afresh afterwards.
  SetInteractableElement(nullptr);
  if (HeroView* view = view_.Get()) view->Stun(value);
  UnitController::Stun(value);
}

bool HeroController::UseActiveSkill() {
  HeroSkillsController* skills = skills_.Get();
  return skills && skills->UseActiveSkill();
}

// ---- interaction --------------------------------------------------------------------------

InteractableElement* HeroController::interactableElement() const {
  // The raw element pointer can't tell when its object is gone, so the weak pointer to the same
  // object as a Component decides whether it may still be used.
  return interactableOwner_ ? interactableElement_ : nullptr;
}

void HeroController::SetInteractableElement(InteractableElement* value) {
  interactableElement_ = value;
  // An element that isn't a Component leaves the owner empty, and interactableElement() then
  // returns null for it.
  interactableOwner_ = value ? dynamic_cast<Component*>(value) : nullptr;
  onInteractableElementUpdated.Raise(value);
}

void HeroController::Interact() {
  InteractableElement* target = interactableElement();
  if (!target) return;
  // The element is used first and forgotten afterwards, so whatever Interact does can still see it
  // as the current one.
  target->Interact(node());
  SetInteractableElement(nullptr);
  // Starting at 1 delays the next search: counts 1 to 4 are skipped and the fifth eligible step,
  // at count 5, searches. At 0 the same element could be chosen again on the very next step.
  interactionTick_ = 1;
}

void HeroController::SearchInteraction() {
  Location* location = location_.Get();
  if (!interact || immobilize() || !location) return;
  // The counter moves only on steps that pass the guard above, so time spent immobilised or
  // without a location doesn't count towards the delay.
  const int tick = interactionTick_++;
  if (tick % INTECACTION_DELAY != 0) return;
  InteractableElement* pick = nullptr;
  float best = 0.0f;
  const glm::vec3 here = position();
  for (InteractableElement* element : location->GetElements()) {
    if (!element->interactable()) continue;
    auto* component = dynamic_cast<AObject*>(element);
    if (!component) continue;
    const float distance = glm::distance(here, component->position());
    // Both reaches add up: with an interactionRange_ of 1.0 and an element range of 0.5, the
    // element counts up to a distance of 1.5.
    if (distance > interactionRange_ + element->range()) continue;
    // The comparison is strict, so of two elements equally near the first one in the location's
    // list wins.
    if (!pick || distance < best) {
      pick = element;
      best = distance;
    }
  }
  // Listeners hear about a change only, not about every search. A null pick counts as a change
  // when something was in reach before.
  if (pick != interactableElement()) SetInteractableElement(pick);
}

// True means the pick-up was started, not that the item was taken. The callback runs only once it
// really has been, which may be after the animation or not at all.
bool HeroController::PickUp(PickupItem& item, std::function<void()> callback) {
  HeroView* view = view_.Get();
  if (auto* coin = dynamic_cast<Coin*>(&item)) {
    // The coin may vanish while the animation plays, so the callback holds it weakly and checks it
    // again before paying out.
    Weak<Coin> weak(coin);
    auto take = [this, weak, callback = std::move(callback)] {
      Coin* coin = weak.Get();
      if (!coin || coin->removed() || !data_) return;
      data_->money += coin->GetCount(runtime().random(), data_->location.level + 2);
      // Coins need no backpack cell: they are handled before the check for a full one, and the
      // inventory is told of the pick-up without an AddItem.
      if (equipmentReady_ && coin->config()) {
        inventory_.PickUp(*coin->config(), Data::Item{coin->templateName(), 0.0f, false, {}});
      }
      if (callback) callback();
    };
    if (view) view->PickUp(std::move(take)); else take();
    return true;
  }
  // Refused here, before any animation starts. The backpack can still fill up meanwhile, which is
  // why the callback also checks the result of AddItem.
  if (!data_ || data_->inventory.isFull()) {
    SayTag(FULL_BACKPACK_TAG);
    return false;
  }
  Weak<PickupItem> weak(&item);
  auto take = [this, weak, callback = std::move(callback)] {
    PickupItem* item = weak.Get();
    if (!item || item->removed() || !data_ || !equipmentReady_) return;
    Data::Item record{item->templateName(), item->condition(), item->recent(), item->data()};
    const int index = inventory_.AddItem(record);
    if (index < 0) {
      // The backpack filled up during the animation: the item stays where it lies.
      SayTag(FULL_BACKPACK_TAG);
      return;
    }
    const ItemConfig* config = item->config();
    if (config && config->isEquipment() && autoEquip) {
      for (int slot = 0; slot < static_cast<int>(equipmentSlots.size()); ++slot) {
        // Looks for an empty slot of the item's own type; picking up never replaces a worn piece.
        if (equipmentSlots[slot].type != config->equipment->slot || worn_[slot].present) continue;
        // Equip would take off a two-handed weapon to make room for a shield. Picking one up must
        // not disarm the hero, so the shield just stays in the backpack.
        const bool blockedByTwoHanded = equipmentSlots[slot].type == lf::EquipmentSlot::Hand && weaponSlot_ >= 0 &&
                                        worn_[weaponSlot_].weaponType == WeaponType::TwoHanded;
        if (!blockedByTwoHanded) {
          // The record is changed here because Equip doesn't enter the new piece there; it handles
          // the model, the stats and the indexes.
          data_->Equip(index, slot);
          Equip(slot, *config, record);
        }
        // Ends at the first empty slot of the type even if it was blocked, so one item is worn at
        // most once.
        break;
      }
    }
    if (config) inventory_.PickUp(*config, record);
    if (callback) callback();
  };
  // Without a view there is no animation to wait for, so the item is taken immediately.
  if (view) view->PickUp(std::move(take)); else take();
  return true;
}

void HeroController::PickUp(std::function<void()> callback) {
  if (HeroView* view = view_.Get()) {
    view->PickUp(std::move(callback));
  } else if (callback) {
    callback();
  }
}

void HeroController::SayTag(std::string_view tag) { Say(Text(tag)); }

std::string HeroController::Text(std::string_view tag) const {
  return Localizator::GetTextByTag(runtime(), tag);
}

// ---- equipment ----------------------------------------------------------------------------

int HeroController::FindEquipmentSlot(lf::EquipmentSlot type) const {
  for (int i = 0; i < static_cast<int>(equipmentSlots.size()); ++i) {
    if (equipmentSlots[i].type == type) return i;
  }
  return -1;
}

Node* HeroController::CreateWornView(int slotIndex, const ItemConfig& item, const Data::Item& record) {
  Node* anchor = equipmentSlots[slotIndex].view.Get();
  if (!anchor) anchor = &node();
  const std::string& model = item.equipment ? item.equipment->worn : NO_ITEM;
  Node* view = nullptr;
  if (!model.empty()) view = runtime().Instantiate(model, anchor->position(), anchor->rotation(), anchor);
  // An item without a model still gets a bare node, so slotView and GetSlotIndex have something to
  // work with for each worn piece.
  if (!view) view = scene().CreateNode(item.name, anchor);
  view->SetLocalPosition(glm::vec3(0.0f));
  view->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Armour shows its quality: its "Trim" (and any part named "Quality…") takes the quality's colour.
  if (item.kind == ItemKind::Armor && catalogue_) {
    const glm::vec4 color = catalogue_->GetQualityConfig(item.GetQualityOfData(record.data)).color;
    std::vector<MeshRenderer*> meshes;
    view->GetComponentsInChildren(meshes, true);
    for (MeshRenderer* mesh : meshes) {
      const std::string& part = mesh->node().name();
      // Searching backwards from position 0 is a test for a name that starts with "Quality". The
      // mesh keeps its own alpha; only red, green and blue change.
      if (part == "Trim" || part.rfind("Quality", 0) == 0) mesh->material.color = glm::vec4(glm::vec3(color), mesh->material.color.a);
    }
  }
  HeroViewSlot::Hold(*anchor, *view);  // a helmet hides the hair, armour colours the clothes
  return view;
}

void HeroController::Equip(int slotIndex, const ItemConfig& item, const Data::Item& record) {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(equipmentSlots.size())) return;
  const EquipmentSlot& slot = equipmentSlots[slotIndex];
  // Goes out for each kind of item, including those without a model, which leave the method a few
  // lines further down.
  onEquipmentConditionChanged.Raise(static_cast<int>(slot.type), record.condition);
  std::optional<Data::Stats> stats = item.GetStats(record.data);
  const bool hasView = item.kind == ItemKind::Weapon || item.kind == ItemKind::Shield || item.kind == ItemKind::Armor;
  // The old piece goes first. Its stats are taken off, and its entry in armors_ is erased, so the
  // push_back below can't add the same slot twice.
  if (hasView) ReleaseSlotView(slotIndex);
  if (stats) stats_.AddStats(*stats);
  if (!hasView) return;

  Worn& worn = worn_[slotIndex];
  worn.node = CreateWornView(slotIndex, item, record);
  worn.item = item.name;
  // The very stats that were added are kept, so ReleaseSlotView takes off the same amount even if
  // the record has changed in the meantime.
  worn.stats = stats;
  worn.kind = item.kind;
  worn.weaponType = item.equipment ? item.equipment->type : WeaponType::UnArmed;
  worn.present = true;
  // Has to come before onWeaponUpdated, so that a listener calling weapon() gets the new numbers
  // and not null.
  SetWornNumbers(slotIndex, item);

  if (item.kind == ItemKind::Weapon) {
    weaponSlot_ = slotIndex;
    if (HeroView* view = view_.Get()) view->SetWeapon(item.equipment->animationType, item.equipment->speed);
    // A two-handed weapon and a shield exclude each other, and the newcomer wins. UnequipSlot is
    // used and not ReleaseSlotView, because the record must lose the other piece too.
    if (worn.weaponType == WeaponType::TwoHanded && shieldSlot_ >= 0) UnequipSlot(shieldSlot_);
    onWeaponUpdated.Raise(*this);
  } else if (item.kind == ItemKind::Shield) {
    shieldSlot_ = slotIndex;
    // Say a two-handed weapon is in slot 1 and a shield goes into slot 2: shieldSlot_ becomes 2,
    // UnequipSlot(1) clears the weapon, weaponSlot_ returns to -1 and the view gets the bare
    // hands.
    if (weaponSlot_ >= 0 && worn_[weaponSlot_].weaponType != WeaponType::OneHanded) UnequipSlot(weaponSlot_);
  } else {
    armors_.push_back(slotIndex);
  }
}

void HeroController::SetWornNumbers(int slotIndex, const ItemConfig& item) {
  Worn& worn = worn_[slotIndex];
  if (item.kind == ItemKind::Weapon) {
    // A copy, so that building a weapon's reach leaves the bare hands unchanged.
    AttackSurface reach = defaultWeapon.attackSurface;
    if (!reach.transform) reach.transform = &node();
    worn.weapon = MakeWeaponView(item, reach, slotIndex);
  } else if (item.kind == ItemKind::Shield) {
    worn.shield = MakeShieldView(item, slotIndex);
  } else if (item.kind == ItemKind::Armor) {
    worn.armor = MakeArmorView(item, slotIndex);
  }
}

const WeaponView* HeroController::weapon() const {
  if (weaponSlot_ < 0 || !worn_[weaponSlot_].weapon) return nullptr;
  // Points into worn_, so it is good only until that slot is changed; fetch it again after
  // equipping or unequipping.
  return &*worn_[weaponSlot_].weapon;
}

const ShieldView* HeroController::shield() const {
  if (shieldSlot_ < 0 || !worn_[shieldSlot_].shield) return nullptr;
  return &*worn_[shieldSlot_].shield;
}

const ArmorView* HeroController::armorView(int slotIndex) const {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(worn_.size()) || !worn_[slotIndex].armor) return nullptr;
  return &*worn_[slotIndex].armor;
}

int HeroController::SlotCell(int slotIndex) const {
  if (!data_) return -1;
  for (const Data::Hero::Slot& entry : data_->equipments) {
    if (entry.slot == slotIndex) return entry.item;
  }
  return -1;
}

void HeroController::ReleaseSlotView(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(worn_.size())) return;
  // The entry is moved out and the slot emptied before anything else happens, so listeners called
  // below already see the slot as bare.
  Worn worn = std::move(worn_[slotIndex]);
  worn_[slotIndex] = Worn{};
  if (!worn.present) return;
  if (worn.stats) stats_.RemoveStats(*worn.stats);
  if (Node* view = worn.node.Get()) HeroViewSlot::Remove(*view);
  if (slotIndex == weaponSlot_) {
    // Reset before the event, so weapon() gives null to listeners. Swapping weapons in one slot
    // raises onWeaponUpdated twice: here with bare hands, then from Equip with the new weapon.
    weaponSlot_ = -1;
    if (HeroView* view = view_.Get()) view->SetWeapon(defaultWeapon.animationType, defaultWeapon.speed);
    onWeaponUpdated.Raise(*this);
  }
  if (slotIndex == shieldSlot_) shieldSlot_ = -1;
  std::erase(armors_, slotIndex);
}

void HeroController::UnequipSlot(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(equipmentSlots.size())) return;
  // This line is the whole difference from OnUnequipped, which leaves the record alone and only
  // takes the piece off the model and the stats.
  if (data_) data_->Unequip(slotIndex);
  OnUnequipped(slotIndex);
}

void HeroController::OnEquipped(int slotIndex, const ItemConfig& item, const Data::Item& record) {
  Equip(slotIndex, item, record);
}

void HeroController::OnUnequipped(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(equipmentSlots.size())) return;
  ReleaseSlotView(slotIndex);
  // A condition of 0 tells listeners that the slot is empty. It is sent even if nothing was worn
  // there.
  onEquipmentConditionChanged.Raise(static_cast<int>(equipmentSlots[slotIndex].type), 0.0f);
}

int HeroController::GetSlotIndex(const Node* view) const {
  for (int i = 0; i < static_cast<int>(worn_.size()); ++i) {
    // Checking present keeps an empty slot, whose node is null, from matching a null view.
    if (worn_[i].present && worn_[i].node.Get() == view) return i;
  }
  return -1;
}

Node* HeroController::slotView(int slotIndex) const {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(worn_.size()) || !worn_[slotIndex].present) return nullptr;
  return worn_[slotIndex].node.Get();
}

const std::string& HeroController::slotItem(int slotIndex) const {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(worn_.size()) || !worn_[slotIndex].present) return NO_ITEM;
  return worn_[slotIndex].item;
}

void HeroController::OnItemRepaired(const ItemInfo& item) {
  if (!data_) return;
  // Turns the item's inventory cell into an equipment slot; a repaired item that isn't worn gives
  // no valid slot and needs no event.
  const int slot = data_->GetEquipmentSlot(item.slot);
  if (slot < 0 || slot >= static_cast<int>(equipmentSlots.size())) return;
  onEquipmentConditionChanged.Raise(static_cast<int>(equipmentSlots[slot].type), item.condition);
}

// ---- energy, money, experience -------------------------------------------------------------

void HeroController::RestoreEnergy(float value) {
  // The amount may be negative; the result is kept between 0 and maxLimit either way.
  energy_ = std::clamp(energy_ + value, 0.0f, energyConfig.maxLimit);
  onEnergyUpdated.Raise(*this, energyRate());
}

void HeroController::AddMoney(int amount) {
  if (data_) data_->money += amount;
}

void HeroController::AddExp(int value) {
  if (!data_ || !progress_) return;
  HeroProgressSystem::Level level;
  // Without a new level there is no message and no event.
  if (!progress_->CheckNewLevel(*data_, value, level)) return;
  if (HeroView* view = view_.Get()) view->LevelUp(Text(LEVEL_UP_TAG));
  onLevelUp.Raise(*this);
}

void HeroController::UpdateEnergy(float deltaTime) {
  if (!(energyConsuming_ > 0.0f)) return;
  if (energyTimer_ < energyConfig.delay) {
    energyTimer_ += deltaTime;
    return;
  }
  // Subtracting keeps the surplus for the next round: with a delay of 1.0 and steps of 0.3 the
  // timer reaches 1.2, and the step that drains leaves 0.2.
  energyTimer_ -= energyConfig.delay;
  if (energy_ > 0.0f) {
    energy_ -= energyConsuming_;
  } else {
    // Exhaustion stops just short of full injury. With health() at 100 the cap is 0.99, so an
    // injury of 0.985 plus 0.01 becomes 0.99, not 0.995, and stays there.
    const float floor = 1.0f - 1.0f / health();
    // A hero already hurt beyond the cap is left as it is; without this test the std::min below
    // would lower its injury and so heal it.
    if (injury_ < floor) {
      SetInjury(std::min(floor, injury_ + energyConfig.healthConsuming));
      OnHealthUpdated();
    }
  }
  onEnergyUpdated.Raise(*this, energyRate());
}

void HeroController::FixedUpdate(float fixedDeltaTime) {
  if (!alive()) return;
  if (walking_) {
    Movement* movement = movement_.Get();
    const glm::vec3 left = movement ? movement->destination() - position() : glm::vec3(0.0f);
    // Height is ignored, so uneven ground can't keep the walk from ending. Being off by 0.06 in x
    // and 0.07 in z is about 0.092, below ARRIVAL_DISTANCE, and counts as arrived.
    if (!movement || glm::length(glm::vec2(left.x, left.z)) < ARRIVAL_DISTANCE) {
      walking_ = false;
      if (HeroView* view = view_.Get()) view->SetRunning(false);
    }
  }
  SearchInteraction();
  UpdateEnergy(fixedDeltaTime);
}

// ---- death and saving ----------------------------------------------------------------------

float HeroController::health() const {
  // Init can return before stats_ is set up, and health() must still give a usable number. The
  // fallback works from the base vitality: a value of 10, for instance, would give 100.
  return stats_.initialized() ? stats_.health() : 50.0f + 5.0f * static_cast<float>(HeroStatsController::BASE_STATS.vitality);
}

void HeroController::Die() {
  if (HeroView* view = view_.Get()) view->Die();
  if (StatusEffectsController* effects = effects_.Get()) effects->Release();
  // A hero loaded dead, or one without a catalogue, has no inventory set up and so nothing to
  // drop.
  if (equipmentReady_) inventory_.DropItems();
  if (data_) data_->injury = injury_;
  // The shared part of dying comes last, when the effects are released, the items dropped and the
  // injury stored.
  UnitController::Die();
}

void HeroController::Release() {
  if (Movement* movement = movement_.Get()) movement->Release();
}

void HeroController::Resurrect() {
  // Gives null both without a location and in one that isn't a Room; in either case nothing is
  // changed.
  auto* room = dynamic_cast<Room*>(location_.Get());
  if (!room) return;
  // Health and energy are restored before the room goes, because OnLocationRemoved copies energy_
  // and injury_ into the record, and the hero would otherwise be stored as it died.
  RestoreHealthRate(1.0f);
  RestoreEnergy(energyConfig.maxLimit);
  if (RoomScenario* scenario = room->scenario()) scenario->Release();
  room->Remove();
  // The record is marked before the town is loaded, so the new scene finds it ready.
  if (data_) data_->location.Resurrect();
  runtime().LoadScene(TOWN_SCENE);
}

// Status effects aren't part of this save; they are written when the location is removed.
void HeroController::Save(const glm::vec3& position, const glm::quat& rotation) {
  if (!data_) return;
  data_->location.position = position;
  data_->location.rotation = rotation;
  data_->injury = injury_;
  data_->energy = energy_;
}

void HeroController::Save() { Save(position(), rotation()); }

// ---- the inventory's host ------------------------------------------------------------------

void HeroController::ApplySkinVoice(const Data::Hero::Skin& skin) {
  // A hero with its appearance takes the whole look with the voice (docs/appearance.md).
  if (auto* appearance = node().GetComponent<HeroSkinController>()) {
    appearance->Init(skin);
    return;
  }
  HeroView* view = view_.Get();
  Resources& resources = runtime().resources();
  // A missing skin file is accepted silently, while one that exists but can't be read properly has
  // its errors logged.
  if (!view || !resources.Exists(HeroSkinConfig::PATH)) return;
  JsonErrors errors;
  const std::shared_ptr<const HeroSkinConfig> skins = resources.Load<HeroSkinConfig>(HeroSkinConfig::PATH, errors);
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());
  if (skins) view->SetSoundEffects(skins->AudioConfig(skin.type));
}

void HeroController::ShowHeroView(TextureHandle texture) {
  if (auto* portrait = node().GetComponentInChildren<HeroRenderer>(true)) portrait->Show(texture);
}

void HeroController::HideHeroView() {
  if (auto* portrait = node().GetComponentInChildren<HeroRenderer>(true)) portrait->Hide();
}

void HeroController::PlayClip(const std::string& clip) {
  if (clip.empty()) return;
  if (SoundManager* manager = SoundManager::Find(runtime())) manager->PlaySoundEffect(clip);
}

void HeroController::ShowPickUp(const std::string& title, const glm::vec4& color) {
  if (HeroView* view = view_.Get()) view->ShowMessage(title, color);
}

HeroInventoryHost::SupplyUse HeroController::UseSupply(const ItemConfig& item) {
  // Looked up at each use and not kept, so Init doesn't depend on this component being there.
  SupplyUser* supplies = node().GetComponent<SupplyUser>();
  if (!supplies || !alive()) return {};
  return supplies->Use(*this, item);
}

std::vector<glm::vec3> HeroController::GetSpotsAround(float inner, float outer, float step) {
  Location* location = location_.Get();
  if (!location) return {};
  return location->GetSpotsAround(position(), outer, inner, step);
}

void HeroController::SpawnItem(const ItemConfig& item, const Data::Item& record, glm::vec3 at) {
  Location* location = location_.Get();
  WorldItems* items = WorldItems::Find(runtime());
  if (!location || !items) return;
  // The dropped item lies with the hero's own rotation. If no copy can be made, nothing is spawned
  // and the caller isn't told.
  Item* copy = items->Instantiate(item.name, at, rotation());
  if (!copy) return;
  // The copy takes over the record's condition, recent mark and data before it joins the location,
  // so it is complete once others can find it there.
  copy->SetCondition(record.condition);
  copy->SetRecent(record.recent);
  copy->SetData(record.data);
  LocationItems::Of(*location).AddItem(*copy, true);
}

// ---- configuration -------------------------------------------------------------------------

void HeroController::Configure(const ComponentConfig& config) {
  // The shared unit settings are read first. Each field below passes its present value as the
  // fallback, so one left out of the configuration keeps the default from the class.
  UnitController::Configure(config);
  const JsonReader& fields = config.fields();
  speed = fields.Float("speed", speed);
  interact = fields.Bool("interact", interact);
  interactionRange_ = fields.Float("interactionRange", interactionRange_);
  autoEquip = fields.Bool("autoEquip", autoEquip);
  autoTargeting = fields.Bool("autoTargeting", autoTargeting);
  meleeAttackRange = fields.Float("meleeAttackRange", meleeAttackRange);
  attackDashRange = fields.Float("attackDashRange", attackDashRange);
  targetsMask = ReadLayerMask(fields, "targetsMask", targetsMask);
  ReadDefaultWeapon(fields.Object("defaultWeapon"), config.node(), defaultWeapon);
  const JsonReader energy = fields.Object("energyConfig");
  energyConfig.maxLimit = energy.Float("maxLimit", energyConfig.maxLimit);
  energyConfig.delay = energy.Float("delay", energyConfig.delay);
  energyConfig.healthConsuming = energy.Float("healthConsuming", energyConfig.healthConsuming);
  // Written as a negated comparison so that a value that isn't a number is reported too.
  // RestoreEnergy uses maxLimit as the upper bound of a clamp from 0, which needs it not to be
  // negative.
  if (!(energyConfig.maxLimit > 0.0f)) energy.FieldError("maxLimit", "must be above 0");
  if (!(energyConfig.delay > 0.0f)) energy.FieldError("delay", "must be above 0");
  if (!(energyConfig.healthConsuming >= 0.0f)) energy.FieldError("healthConsuming", "must be at least 0");
  // Cleared so that configuring again replaces the slots and doesn't append to them.
  equipmentSlots.clear();
  // The order of this array matters: a slot's position is the index stored in the hero's record,
  // so reordering the entries would put saved equipment into other slots.
  fields.Array("equipmentSlots", [&](const JsonReader& entry, std::size_t index) {
    EquipmentSlot slot;
    const std::string type = entry.String("type", "MainHand");
    bool known = false;
    for (lf::EquipmentSlot candidate : {lf::EquipmentSlot::Head, lf::EquipmentSlot::MainHand, lf::EquipmentSlot::Hand,
                                        lf::EquipmentSlot::Body}) {
      if (SlotName(candidate) == type) {
        slot.type = candidate;
        known = true;
      }
    }
    // An unknown type is reported, but the slot is still added with the default MainHand, so the
    // slots after it keep their indexes.
    if (!known) entry.FieldError("type", "unknown slot \"" + type + "\" (Head, MainHand, Hand or Body)");
    // Only the path is stored; Init looks the node up later, under the hero's own node.
    slot.viewPath = entry.String("view");
    equipmentSlots.push_back(slot);
    (void)index;
  });
}

}  // namespace lf
