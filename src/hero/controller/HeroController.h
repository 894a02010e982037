// The player's hero: the one unit the player steers. It ties its companions together (save record,
// stats, inventory, status effects, view, movement), owns the equipment slots and the worn views,
// energy that drains in the dungeon, the search for the nearest thing to use, picking up, money and
// experience, death and resurrection, and writes its state back into Data::Hero. What other parts
// want from the hero (trade, dialog, a line to say, rest, moving elsewhere) goes out as events that
// the player controller turns into screens and scene changes. Fighting is HeroCombat's
// (hero/combat) and the active skill HeroSkillsController's (hero/skills); their entry points are
// here so that input has one object to call.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Data.h"
#include "hero/combat/HeroCombat.h"
#include "hero/controller/EquipmentViews.h"
#include "hero/inventory/HeroInventoryController.h"
#include "hero/inventory/HeroInventoryHost.h"
#include "hero/stats/HeroProgressSystem.h"
#include "hero/stats/HeroStatsController.h"
#include "items/catalogue/ItemQuality.h"
#include "level/elements/InteractableElement.h"
#include "loot/world/Item.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Weak.h"
#include "units/combat/UnitController.h"
#include "units/combat/UnitLayers.h"

namespace lf {

class HeroSkillsController;
class HeroView;
class ItemsResources;
class Location;
class Movement;
class StatusEffectsController;
struct ItemConfig;

class HeroController : public UnitController, public ItemPicker, public HeroInventoryHost, public ElementUser {
 public:
  static constexpr int INTECACTION_DELAY = 5;
  static constexpr const char* FULL_BACKPACK_TAG = "fullbackpack";
  static constexpr const char* LEVEL_UP_TAG = "levelup";
  static constexpr float ARRIVAL_DISTANCE = 0.1f;  // a click's walk ends this near its point

  struct EquipmentSlot {
    lf::EquipmentSlot type = lf::EquipmentSlot::MainHand;
    Weak<Node> view;  // the attachment point on the model; holds at most one worn piece
    std::string viewPath;  // its path under the hero's node, as configured
  };
  // Uses a supply on the hero. The supplies (src/supplies) build on the hero, so the hero reaches
  // them through the component on its node that implements this ("HeroSupplies").
  class SupplyUser {
   public:
    virtual ~SupplyUser() = default;
    virtual SupplyUse Use(HeroController& hero, const ItemConfig& item) = 0;
  };
  struct EnergyConfig {
    float maxLimit = 100.0f;       // full energy
    float delay = 1.0f;            // seconds between two drain ticks
    float healthConsuming = 0.01f; // injury added per tick when energy is exhausted
  };

  // Configuration.
  float speed = 3.5f;
  bool interact = true;
  bool autoEquip = true;
  bool autoTargeting = true;
  float meleeAttackRange = 3.0f;
  float attackDashRange = 0.75f;
  LayerMask targetsMask = LayerBit(CREATURE_LAYER);  // what the hero's blows strike
  // The bare hands, used when no weapon is worn or the worn one's box met nothing. Their box
  // follows the hero's node; a worn weapon's box is the same one with the weapon's size.
  WeaponView defaultWeapon;
  std::vector<EquipmentSlot> equipmentSlots;
  EnergyConfig energyConfig;

  // Events (besides onDied, onRemoved, onHealthUpdated).
  Event<HeroController&, float> onEnergyUpdated;
  Event<InteractableElement*> onInteractableElementUpdated;
  Event<int, float> onEquipmentConditionChanged;  // slot type, condition (0 when emptied)
  Event<HeroController&> onWeaponUpdated;
  Event<HeroController&, Node&> onTrade;   // a trader's node
  Event<HeroController&, Node&> onDialog;  // the node of the one who speaks
  Event<HeroController&, const std::string&> onSay;
  Event<HeroController&> onRepair;
  Event<HeroController&> onLevelUp;
  Event<HeroController&> onRelocate;
  Event<HeroController&> onRest;
  Event<Node&, float> onGetAttention;
  Event<HeroController&, int> onSkill;  // a skill animation was asked for (its type)

  // Start and location.
  // Once at scene start. The catalogue and experience table come from the game's holders unless
  // set before (SetCatalogue, SetProgressSystem).
  void Init(Data::Hero& data);
  void InitLocation(Location& location, const glm::vec3& position, const glm::quat& rotation);
  void InitLocation(Location& location);
  void Relocate(const glm::vec3& position, const glm::quat& rotation);
  void Relocate();
  void Teleport();

  // Steering.
  void Move(const glm::vec3& vector);
  // Walks to a point on the surface (a click or tap); nothing while immobilised.
  void MoveTo(const glm::vec3& point);
  void Stop();
  void Look(const glm::vec3& point);
  // The view plays skill animation `type` (HeroSkillsController::UseActiveSkill calls it).
  void UseSkill(int type);
  void Stun(bool value) override;
  // The attack button and the skill button (HeroCombat::Attack, HeroSkillsController::UseActiveSkill).
  void Attack() { combat_.Attack(); }
  bool UseActiveSkill();
  UnitController* FindOptimalTarget(float range) const { return combat_.FindOptimalTarget(range); }

  // Interaction.
  void SetInteractableElement(InteractableElement* value);
  InteractableElement* interactableElement() const;
  void Interact();
  bool PickUp(PickupItem& item, std::function<void()> callback) override;
  void PickUp(std::function<void()> callback) override;
  void SayTag(std::string_view tag) override;
  void Dialog(Node& speaker) override { onDialog.Raise(*this, speaker); }

  // Equipment. `item` is the catalogue entry, `record` the inventory record.
  void Equip(int slotIndex, const ItemConfig& item, const Data::Item& record);
  void UnequipSlot(int slotIndex);
  // Index of the first slot holding that view, else -1.
  int GetSlotIndex(const Node* view) const;
  Node* slotView(int slotIndex) const;
  const std::string& slotItem(int slotIndex) const;
  int weaponSlot() const { return weaponSlot_; }
  int shieldSlot() const { return shieldSlot_; }
  const std::vector<int>& armors() const { return armors_; }
  // The worn pieces' numbers; nothing when none is worn there.
  const WeaponView* weapon() const;
  const ShieldView* shield() const;
  const ArmorView* armorView(int slotIndex) const;
  // The inventory cell worn in that slot, or -1.
  int SlotCell(int slotIndex) const;
  void OnItemRepaired(const ItemInfo& item) override;

  // Energy, money, experience.
  void RestoreEnergy(float value);
  void AddMoney(int amount);
  void AddExp(int value);

  // Requests passed on as events.
  void Trade(Node& trader) { onTrade.Raise(*this, trader); }
  void Say(const std::string& text) { onSay.Raise(*this, text); }
  void Repair() { onRepair.Raise(*this); }
  void Rest() { onRest.Raise(*this); }
  void GetAttention(Node& target, float time) { onGetAttention.Raise(target, time); }

  // Death and saving.
  // Blows, poison and effects are HeroCombat's (dodge, shield, armour, wear; then the shared
  // UnitController::ReceiveBlow on the hero's movement and view).
  void Hit(const Damage& damage) override { combat_.Hit(damage); }
  void Hit(float damage) override { combat_.Hit(damage); }
  void AddEffect(const StatusEffectConfig& effect) override { combat_.AddEffect(effect); }
  void Die() override;
  void Release() override;
  // Only in a dungeon room: whole again, full energy, the room released and removed, the record
  // marked for resurrection in town, the town loaded.
  void Resurrect();
  void Save(const glm::vec3& position, const glm::quat& rotation);
  void Save();

  // ElementUser: a door or portal moves the hero elsewhere; a way that turned out shut after it
  // opened leaves the hero where it is, shown again and free to act.
  void OnRelocating(bool teleport) override;
  void OnRelocationCancelled() override;
  bool relocating() const { return relocating_; }

  // Derived values.
  float health() const override;
  float energy() const override { return energy_; }
  float maxEnergy() const override { return energyConfig.maxLimit; }
  float energyRate() const { return energyConfig.maxLimit > 0.0f ? energy_ / energyConfig.maxLimit : 0.0f; }
  float energyConsuming() const { return energyConsuming_; }
  bool immobilize() const;
  float healthRate() const override { return UnitController::healthRate(); }
  glm::vec3 position() const override { return UnitController::position(); }

  Data::Hero* data() const { return data_; }
  Location* location() const { return location_.Get(); }
  HeroStatsController& stats() { return stats_; }
  HeroInventoryController& inventory() { return inventory_; }
  HeroView* view() const { return view_.Get(); }
  HeroCombat& combat() { return combat_; }
  HeroSkillsController* skillsController() const { return skills_.Get(); }
  Movement* movement() const { return movement_.Get(); }
  bool equipmentReady() const { return equipmentReady_; }

  void SetCatalogue(std::shared_ptr<const ItemsResources> catalogue) { catalogue_ = std::move(catalogue); }
  void SetProgressSystem(std::shared_ptr<const HeroProgressSystem> progress) { progress_ = std::move(progress); }

  // HeroInventoryHost.
  int FindEquipmentSlot(lf::EquipmentSlot type) const override;
  void OnEquipped(int slotIndex, const ItemConfig& item, const Data::Item& record) override;
  void OnUnequipped(int slotIndex) override;
  void ShowPickUp(const std::string& title, const glm::vec4& color) override;
  // Through the SupplyUser on the hero's node; nothing is used without one, or by a dead hero.
  SupplyUse UseSupply(const ItemConfig& item) override;
  // Once, through the sound manager's effects source.
  void PlayClip(const std::string& clip) override;
  // The portrait camera on the hero's object (a HeroRenderer below it), when the template has one.
  void ShowHeroView(TextureHandle texture) override;
  void HideHeroView() override;
  std::vector<glm::vec3> GetSpotsAround(float inner, float outer, float step) override;
  float interactionRange() const override { return interactionRange_; }
  void SetInteractionRange(float value) { interactionRange_ = value; }
  void SpawnItem(const ItemConfig& item, const Data::Item& record, glm::vec3 position) override;

  void Configure(const ComponentConfig& config) override;

 protected:
  void FixedUpdate(float fixedDeltaTime) override;

 private:
  friend class HeroCombat;

  struct Worn {
    Weak<Node> node;        // the worn model, or the slot's own node for a kind without a model
    std::string item;       // catalogue name
    std::optional<Data::Stats> stats;
    ItemKind kind = ItemKind::QuestItem;
    WeaponType weaponType = WeaponType::UnArmed;
    bool present = false;
    std::optional<WeaponView> weapon;
    std::optional<ShieldView> shield;
    std::optional<ArmorView> armor;
  };

  std::string Text(std::string_view tag) const;
  void SearchInteraction();
  void UpdateEnergy(float deltaTime);
  void ReleaseSlotView(int slotIndex);
  void OnLocationRemoved();
  // The view takes the voice of the skin's body type (content/heroes/Skins.json), when it has one.
  void ApplySkinVoice(const Data::Hero::Skin& skin);
  Node* CreateWornView(int slotIndex, const ItemConfig& item, const Data::Item& record);
  void SetWornNumbers(int slotIndex, const ItemConfig& item);

  float interactionRange_ = 1.0f;
  Data::Hero* data_ = nullptr;
  std::shared_ptr<const ItemsResources> catalogue_;
  std::shared_ptr<const HeroProgressSystem> progress_;
  HeroStatsController stats_;
  HeroInventoryController inventory_;
  Weak<HeroView> view_;
  Weak<Movement> movement_;
  Weak<StatusEffectsController> effects_;
  Weak<HeroSkillsController> skills_;
  HeroCombat combat_;
  Weak<Location> location_;
  Subscription locationRemoved_;
  Subscription pickUpState_;

  Weak<Component> interactableOwner_;
  InteractableElement* interactableElement_ = nullptr;
  int interactionTick_ = 0;
  float energyTimer_ = 0.0f;
  float energyConsuming_ = 0.0f;
  float energy_ = 0.0f;
  std::vector<Worn> worn_;
  int weaponSlot_ = -1;
  int shieldSlot_ = -1;
  std::vector<int> armors_;
  bool walking_ = false;         // following a path to a clicked point
  bool relocating_ = false;      // a door or portal is taking the hero elsewhere
  bool equipmentReady_ = false;  // inventory, effects and equipment set up (not for a hero loaded dead)
};

}  // namespace lf
