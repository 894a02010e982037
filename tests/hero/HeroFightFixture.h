// A hero on the loot world's room with a fighting catalogue of its own (a blade, a shield that always
// blocks, two armour pieces), a movement that records what it is asked, and target dummies: units
// on the creature layer that record the blows they take.
#pragma once

#include <string>
#include <vector>

#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "loot/LootWorldFixture.h"
#include "platform/colliders/ColliderComponent.h"
#include "units/movement/Movement.h"
#include "units/status/StatusEffectsController.h"

namespace lf::test {

inline constexpr const char* FIGHT_CATALOGUE = R"({
  "qualityConfigs": [{"quality": "White", "color": "#ffffff"}],
  "elements": [
    {"name": "Blade", "kind": "Weapon", "id": "blade", "price": 10, "weaponType": "OneHanded",
     "damage": 5, "speed": 1, "durability": 10, "attackSize": {"x": 0.3, "y": 0.5, "z": 0.5}},
    {"name": "Wall", "kind": "Shield", "id": "wall", "price": 10, "block": 1, "durability": 10},
    {"name": "Cap", "kind": "Armor", "slot": "Head", "id": "cap", "price": 10, "armor": 4, "durability": 10},
    {"name": "Plate", "kind": "Armor", "slot": "Body", "id": "plate", "price": 10, "armor": 6, "durability": 2}
  ],
  "itemsSets": [{"name": "Set", "floors": {"min": 1, "max": 15}, "items": ["Blade"]}]
})";

// Records pushes and walks; its direction is whatever the test or Look sets.
class RecordingMovement : public Movement {
 public:
  std::vector<glm::vec3> pushes;
  std::vector<glm::vec3> walks;
  int stops = 0;
  void Push(const glm::vec3& vector) override { pushes.push_back(vector); }
  void MoveTo(const glm::vec3& point) override { walks.push_back(point); }
  void Stop() override { ++stops; }
  void Look(const glm::vec3& point) override {
    glm::vec3 to = point - position();
    to.y = 0.0f;
    if (!IsZero(to)) SetDirection(to);
  }
  void SetDirectionForTest(const glm::vec3& value) { SetDirection(value); }
};

// A creature stand-in: on the creature layer with a sphere body, it keeps every blow.
class TargetDummy : public UnitController {
 public:
  std::vector<Damage> blows;
  float health() const override { return 100.0f; }
  void Hit(const Damage& damage) override { blows.push_back(damage); }
};

class HeroFightTest : public LootWorldTest {
 protected:
  HeroFightTest() {
    JsonErrors errors;
    auto config = std::make_shared<const ItemsConfig>(ItemsConfig::Read(JsonReader(Json::parse(FIGHT_CATALOGUE), errors, "fight")));
    EXPECT_TRUE(errors.ok()) << errors.First();
    catalogue_ = std::make_shared<const ItemsResources>(config);
    WorldItems::Find(runtime())->SetCatalogue(catalogue_);
    data_.energy = 100.0f;
    // Dexterity 0 unless a test says otherwise: no dodge and no critical blow.
    SetDexterity(0);
  }

  void SetDexterity(int total) { data_.baseStats.dexterity = total - HeroStatsController::BASE_STATS.dexterity; }

  // Wears `name` in slot `slot` (condition as given) before the hero is made.
  int Wear(const char* name, int slot, float condition = 0.0f) {
    const int cell = data_.inventory.AddItem(name, condition, "", false);
    data_.Equip(cell, slot);
    return cell;
  }

  HeroController& MakeHero() {
    Node* node = runtime().scene().CreateNode("Hero");
    node->SetLayer(HERO_LAYER);
    movement_ = node->AddComponent<RecordingMovement>();
    node->AddComponent<StatusEffectsController>();
    view_ = node->AddComponent<HeroView>();
    view_->hitEffect = "UnitHitText";
    BeforeController(*node);
    hero_ = node->AddComponent<HeroController>();
    for (EquipmentSlot type : {EquipmentSlot::Head, EquipmentSlot::MainHand, EquipmentSlot::Hand, EquipmentSlot::Body}) {
      hero_->equipmentSlots.push_back({type, runtime().scene().CreateNode(std::string(SlotName(type)), node), ""});
    }
    // The hands reach 0.5 m either side of a point 1 m in front, at chest height.
    hero_->defaultWeapon.damage = 2.0f;
    hero_->defaultWeapon.attackSurface.size = glm::vec3(0.5f, 1.0f, 0.5f);
    hero_->defaultWeapon.attackSurface.offset = glm::vec3(0.0f, 1.0f, 1.0f);
    hero_->defaultWeapon.attackEffects = {"UnitBlockSpark"};
    auto progress = std::make_shared<HeroProgressSystem>();
    progress->levels = {{100, 3}, {250, 6}};
    hero_->SetProgressSystem(progress);
    hero_->SetCatalogue(catalogue_);
    hero_->Init(data_);
    hero_->InitLocation(*room_, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    room_->SetHero(*node);
    return *hero_;
  }
  // Components a test wants on the hero before its controller (skills).
  virtual void BeforeController(Node&) {}

  TargetDummy& Dummy(const glm::vec3& at, bool targetable = true, bool inRoom = true) {
    Node* node = runtime().scene().CreateNode("Dummy");
    node->SetLayer(CREATURE_LAYER);
    node->SetPosition(at);
    auto* body = node->AddComponent<SphereCollider>();
    body->center = glm::vec3(0.0f, 1.0f, 0.0f);
    body->radius = 0.3f;
    auto* dummy = node->AddComponent<TargetDummy>();
    dummy->SetTargetable(targetable);
    if (inRoom) room_->AddCreature(*dummy);
    node->SetPosition(at);
    return *dummy;
  }

  float Condition(int cell) const {
    const auto& item = data_.inventory.items[static_cast<std::size_t>(cell)];
    return Data::Inventory::IsFree(item) ? -1.0f : item->condition;
  }

  Data::Hero data_;
  HeroController* hero_ = nullptr;
  HeroView* view_ = nullptr;
  RecordingMovement* movement_ = nullptr;
};

}  // namespace lf::test
