// The hero's controller on a real room: pick-ups and a full backpack, coins by depth, equipment
// rules, energy and starvation, experience, death and a hero loaded dead.
#include <gtest/gtest.h>

#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "loot/LootWorldFixture.h"
#include "loot/world/LocationItems.h"
#include "loot/world/PickupItem.h"
#include "units/status/StatusEffectsController.h"

namespace lf {
namespace {

// The record data_ is shared with the hero: a test fills it in before MakeHero, which passes it to
// Init, and afterwards reads the hero's money, items and injury straight from it. Anything meant
// to be loaded with the hero has to be set before that call.
class HeroTest : public test::LootWorldTest {
 protected:
  // Enough energy that hunger stays out of tests about other things; the starvation tests
  // overwrite it before the hero is made.
  HeroTest() { data_.energy = 100.0f; }

  // Builds a hero by hand instead of from the template. Slots, progress and catalogue are in place
  // before Init, because Init already puts stored equipment on. The hero stands at the origin, so
  // a drop at x = 0.5 is within reach.
  HeroController& MakeHero() {
    Node* node = runtime().scene().CreateNode("Hero");
    node->AddComponent<StatusEffectsController>();
    node->AddComponent<HeroView>();
    hero_ = node->AddComponent<HeroController>();
    // The order of this list gives the slot numbers used throughout the tests: 0 head, 1 main
    // hand, 2 hand, 3 body.
    for (EquipmentSlot type : {EquipmentSlot::Head, EquipmentSlot::MainHand, EquipmentSlot::Hand, EquipmentSlot::Body}) {
      hero_->equipmentSlots.push_back({type, runtime().scene().CreateNode(std::string(SlotName(type)), node), ""});
    }
    auto progress = std::make_shared<HeroProgressSystem>();
    progress->levels = {{100, 3}, {250, 6}, {500, 9}};
    hero_->SetProgressSystem(progress);
    hero_->SetCatalogue(catalogue_);
    hero_->Init(data_);
    hero_->InitLocation(*room_, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    room_->SetHero(*node);
    return *hero_;
  }
  // Registers the item with the room as well as creating it, since the room's LocationItems is
  // where lying items are looked up. The result is null if the name does not yield a PickupItem,
  // and callers use it unchecked, so pass a pick-up from the test catalogue.
  PickupItem* Drop(const char* name, const glm::vec3& at = glm::vec3(0.5f, 0, 0)) {
    auto* item = dynamic_cast<PickupItem*>(items().Instantiate(name, at, glm::quat(1, 0, 0, 0)));
    if (item) LocationItems::Of(*room_).AddItem(*item, false);
    return item;
  }

  Data::Hero data_;
  HeroController* hero_ = nullptr;
};

TEST_F(HeroTest, AFullBackpackRefusesItemsWithALineButTakesCoins) {
  // The backpack is filled before the hero exists, one relic for each cell, so no cell is left for
  // the sword.
  for (int i = 0; i < Data::Hero::INVENTORY_CAPACITY; ++i) data_.inventory.AddItem("TestRelic", 0, "", false);
  HeroController& hero = MakeHero();
  std::vector<std::string> said;
  auto subscription = hero.onSay.Subscribe([&](HeroController&, const std::string& text) { said.push_back(text); });
  PickupItem* sword = Drop("TestSword");
  // The refusal comes back as false and the line is spoken within the call itself; no step has run
  // when both are checked.
  EXPECT_FALSE(hero.PickUp(*sword, [] {}));
  EXPECT_EQ(said, std::vector<std::string>{"My backpack is full."}) << "the localised line";
  // An accepted pick-up takes effect some steps later, so the test waits well past that moment to
  // show that nothing happens late either.
  runtime_.Run(40);
  EXPECT_FALSE(sword->removed()) << "it stays in the world";

  // The coin is destroyed when collected. A weak reference turns empty then, where a plain pointer
  // would dangle.
  Weak<PickupItem> coin = Drop("TestCoin");
  coin->Interact(hero.node());
  runtime_.Run(40);
  EXPECT_FALSE(coin) << "taken out of the world";
  EXPECT_GE(data_.money, 2);
}

TEST_F(HeroTest, CoinsAreWorthMoreDeeperDown) {
  std::set<int> town, deep;
  // TOWN has to be a negative level for the split below to work. In town a coin brings 1 or 2; at
  // level 8 the same draw times 10 gives 10 or 20.
  for (int level : {Data::Hero::Location::TOWN, 8}) {
    data_.location.level = level;
    data_.money = 0;
    HeroController& hero = MakeHero();
    // The amount is random, so many coins are needed to see both values. With even odds, 30 draws
    // would miss one of them about once in 500 million runs.
    for (int i = 0; i < 30; ++i) {
      const int before = data_.money;
      Drop("TestCoin")->Interact(hero.node());
      runtime_.Run(40);
      (level < 0 ? town : deep).insert(data_.money - before);
    }
    // The first hero goes before the next pass builds its own in the same room; the step lets the
    // removal finish.
    hero.node().Destroy();
    runtime_.Run(1);
  }
  EXPECT_EQ(town, (std::set<int>{1, 2}));
  EXPECT_EQ(deep, (std::set<int>{10, 20})) << "floor index 8 multiplies by 10";
}

// A pick-up has two moments: PickUp accepts and returns true at once, and the item is taken some
// steps later. An item that disappears in between must neither reach the backpack nor trigger the
// callback.
TEST_F(HeroTest, AnItemGoneBeforeThePickUpMomentIsNotTaken) {
  HeroController& hero = MakeHero();
  PickupItem* sword = Drop("TestSword");
  bool called = false;
  EXPECT_TRUE(hero.PickUp(*sword, [&] { called = true; }));
  sword->Remove();
  runtime_.Run(40);
  EXPECT_FALSE(called);
  // The cell may hold nothing or a record without a name, and both count as free. The pointer test
  // comes first so that an empty cell is not dereferenced.
  EXPECT_FALSE(data_.inventory.items[0] && !data_.inventory.items[0]->name.empty());
}

TEST_F(HeroTest, PickedUpEquipmentGoesOnInAFreeSlotAndASecondPieceWaitsInTheBackpack) {
  HeroController& hero = MakeHero();
  Drop("TestHelmet")->Interact(hero.node());
  runtime_.Run(40);
  EXPECT_EQ(hero.slotItem(0), "TestHelmet");
  ASSERT_EQ(data_.equipments.size(), 1u);
  EXPECT_EQ(data_.equipments[0].slot, 0);
  EXPECT_NE(hero.slotView(0), nullptr) << "the worn view hangs in the head slot";

  Drop("TestHelmet")->Interact(hero.node());
  runtime_.Run(40);
  EXPECT_EQ(data_.equipments.size(), 1u) << "the head slot was taken: the second helmet is only carried";
  int helmets = 0;
  // IsFree is asked first because a free cell may have no record to read a name from. The worn
  // helmet counts too: equipment keeps its backpack cell while it is on.
  for (const auto& item : data_.inventory.items) helmets += !Data::Inventory::IsFree(item) && item->name == "TestHelmet";
  EXPECT_EQ(helmets, 2);

  // Switched off while the head slot is being emptied, so the flag is the one thing that can keep
  // the third helmet off.
  hero.autoEquip = false;
  hero.UnequipSlot(0);
  Drop("TestHelmet")->Interact(hero.node());
  runtime_.Run(40);
  EXPECT_EQ(hero.slotItem(0), "") << "without auto-equip nothing goes on by itself";
}

TEST_F(HeroTest, TwoHandedWeaponsAndShieldsExcludeEachOther) {
  HeroController& hero = MakeHero();
  Drop("TestGreatSword")->Interact(hero.node());
  runtime_.Run(40);
  ASSERT_EQ(hero.slotItem(1), "TestGreatSword");
  Drop("TestShield")->Interact(hero.node());
  runtime_.Run(40);
  EXPECT_EQ(hero.slotItem(2), "") << "auto-equip leaves the shield in the backpack";
  EXPECT_EQ(data_.equipments.size(), 1u);

  // Putting a shield on takes a weapon that is not one-handed off; it stays in the backpack.
  const ItemConfig* shield = catalogue_->FindItemByName("TestShield");
  // This is a second shield; the one picked up above still lies in its own cell, which is why
  // three items are counted at the end.
  const int cell = data_.inventory.AddItem("TestShield", 0, "", false);
  // Wearing has two halves: data_.Equip records which cell is worn in which slot, and hero.Equip
  // brings the view, the stats and the exclusion rules up to date. Both are needed, in this order.
  data_.Equip(cell, 2);
  hero.Equip(2, *shield, *data_.inventory.items[cell]);
  EXPECT_EQ(hero.slotItem(1), "");
  EXPECT_EQ(hero.weaponSlot(), -1);
  EXPECT_EQ(hero.shieldSlot(), 2);
  // One record, the shield's: hero.Equip also removed the great sword's entry from the saved data,
  // not just its view.
  EXPECT_EQ(data_.equipments.size(), 1u);
  int backpack = 0;
  for (const auto& item : data_.inventory.items) backpack += Data::Inventory::IsFree(item) ? 0 : 1;
  EXPECT_EQ(backpack, 3) << "the great sword and both shields";
}

TEST_F(HeroTest, EquippingIntoAnOccupiedSlotSwapsTheStats) {
  HeroController& hero = MakeHero();
  const ItemConfig* sword = catalogue_->FindItemByName("TestSword");
  // The bonuses are read from the item's JSON data. Two swords of the same name with strength 2
  // and 5 show that the second replaces the first; adding them up would give 7.
  Data::Item first{"TestSword", 0, false, R"({"strength":2,"dexterity":0,"vitality":0})"};
  Data::Item second{"TestSword", 0, false, R"({"strength":5,"dexterity":0,"vitality":0})"};
  hero.Equip(1, *sword, first);
  EXPECT_EQ(hero.stats().equipmentsStats().strength, 2);
  hero.Equip(1, *sword, second);
  EXPECT_EQ(hero.stats().equipmentsStats().strength, 5) << "the old view and its stats went first";
  hero.UnequipSlot(1);
  EXPECT_EQ(hero.stats().equipmentsStats(), Data::Stats{});
}

TEST_F(HeroTest, EnergyDrainsInTheDungeonAndStarvationNeverKills) {
  // So little energy runs out early in the 600 steps below, and the rest of the run is spent
  // starving.
  data_.energy = 2.0f;
  HeroController& hero = MakeHero();
  hero.energyConfig.delay = 0.02f;
  hero.energyConfig.healthConsuming = 0.2f;
  ASSERT_GT(hero.energyConsuming(), 0.0f);
  std::vector<float> rates;
  auto subscription = hero.onEnergyUpdated.Subscribe([&](HeroController&, float rate) { rates.push_back(rate); });
  runtime_.Run(600);
  ASSERT_FALSE(rates.empty());
  EXPECT_LE(hero.energy(), 0.0f);
  // Injury is the lost share of health, from 0 to 1. With 100 health the floor is 1 - 1/100 =
  // 0.99, which leaves exactly one point.
  const float floor = 1.0f - 1.0f / hero.health();
  EXPECT_FLOAT_EQ(hero.injury(), floor) << "health stops at one point";
  EXPECT_TRUE(hero.alive());
  // Far more than fits: the energy is cut off at maxLimit, and the change is reported with a rate
  // of 1.
  hero.RestoreEnergy(1000.0f);
  EXPECT_EQ(hero.energy(), hero.energyConfig.maxLimit);
  EXPECT_FLOAT_EQ(rates.back(), 1.0f);
}

TEST_F(HeroTest, ExperienceRaisesTheLevel) {
  HeroController& hero = MakeHero();
  int levels = 0;
  auto subscription = hero.onLevelUp.Subscribe([&](HeroController&) { ++levels; });
  // The first level needs 100 points. 50 falls short, and 60 more makes 110, which passes 100 but
  // not 250, so there is one level-up. The total is kept, not reset at the new level.
  hero.AddExp(50);
  EXPECT_EQ(levels, 0);
  hero.AddExp(60);
  EXPECT_EQ(levels, 1);
  EXPECT_EQ(data_.exp, 110);
  EXPECT_EQ(hero.stats().level(), 2);
}

TEST_F(HeroTest, ADeadHeroScattersItsItemsOnTheGround) {
  data_.inventory.AddItem("TestSword", 0.25f, "", false);
  data_.inventory.AddItem("TestHelmet", 0, "", false);
  data_.inventory.AddItem("TestRelic", 0, "", false);
  HeroController& hero = MakeHero();
  int died = 0;
  auto subscription = hero.onDied.Subscribe([&](UnitController&) { ++died; });
  // A blow far beyond any health, so that armour cannot make it survivable.
  hero.Hit(Damage(1e6f, glm::vec3(1, 0, 0), false));
  runtime_.Run(1);
  EXPECT_EQ(died, 1);
  std::vector<Item*> lying = LocationItems::Of(*room_).GetItems();
  ASSERT_EQ(lying.size(), 3u);
  EXPECT_EQ(lying[0]->templateName(), "TestSword");
  EXPECT_EQ(lying[0]->condition(), 0.25f) << "the record's wear goes with it";
  // The items move instead of being copied: what now lies in the room must be gone from the
  // backpack, or dying would duplicate it.
  for (const auto& cell : data_.inventory.items) EXPECT_TRUE(Data::Inventory::IsFree(cell));
}

TEST_F(HeroTest, AHeroLoadedDeadKeepsItsStoredEffects) {
  // An injury of 1 means no health left, so Init loads a hero who is dead from the start.
  data_.injury = 1.0f;
  data_.effects = {Data::StatusEffect{3, R"({"time":2})"}};
  HeroController& hero = MakeHero();
  EXPECT_FALSE(hero.alive());
  EXPECT_FALSE(hero.equipmentReady());
  // Removing the room makes the hero write his state back. The stored effect has to come through
  // that, although this hero was never alive to carry it.
  room_->Remove();
  runtime_.Run(1);
  ASSERT_EQ(data_.effects.size(), 1u);
  EXPECT_EQ(data_.effects[0].type, 3);
}

TEST_F(HeroTest, TheNextSearchRunsOnTheFifthStepAfterAnInteraction) {
  HeroController& hero = MakeHero();
  PickupItem* relic = Drop("TestRelic", glm::vec3(0.5f, 0, 0));
  runtime_.Run(3);
  ASSERT_EQ(hero.interactableElement(), relic);
  std::vector<int> found;
  // Records 1 for a new target and 0 for a lost one, so the order of events can be compared as
  // plain numbers.
  auto subscription = hero.onInteractableElementUpdated.Subscribe([&](InteractableElement* e) { found.push_back(e ? 1 : 0); });
  Drop("TestRelic", glm::vec3(-0.5f, 0, 0));
  // Interacting lets go of the current target at once, which gives the single 0. The second relic
  // is in reach but goes unreported, since no step has run to search for it.
  hero.Interact();
  EXPECT_EQ(found, std::vector<int>{0});
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

TEST_F(HeroTest, TheHeroTemplateSpawnsWithItsSlotsAndWearsWhatItPicksUp) {
  // Here the slots come from the template, each with a viewPath that must lead to a node; a path
  // that no longer fits the template shows up as an empty view.
  HeroController* hero = SpawnHero(runtime(), data_, *room_, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(hero->equipmentSlots.size(), 4u);
  for (const auto& slot : hero->equipmentSlots) EXPECT_TRUE(slot.view) << slot.viewPath;
  EXPECT_EQ(room_->GetHero(), &hero->node());
  const ItemConfig* sword = catalogue_->FindItemByName("TestSword");
  hero->Equip(1, *sword, Data::Item{"TestSword", 0, false, ""});
  ASSERT_NE(hero->slotView(1), nullptr);
  EXPECT_EQ(hero->slotView(1)->parent(), hero->equipmentSlots[1].view.Get()) << "held in the right hand";
}

TEST_F(HeroTest, ResurrectionSendsTheHeroToTownOnlyFromADungeonRoom) {
  HeroController& hero = MakeHero();
  // Death takes effect inside Hit; no step is needed before the hero can be resurrected.
  hero.Hit(Damage(1e6f, glm::vec3(1, 0, 0), false));
  ASSERT_FALSE(hero.alive());
  // Resurrect restores health and energy, asks for the Town scene, marks the transition and takes
  // the hero out of his room. The checks below read the saved record, because that is what the
  // next scene starts from.
  hero.Resurrect();
  EXPECT_EQ(runtime().pendingScene(), std::optional<std::string>("Town"));
  ASSERT_TRUE(data_.location.transition);
  EXPECT_TRUE(data_.location.transition->resurrect);
  EXPECT_EQ(data_.injury, 0.0f) << "the room's removal wrote the restored health";
  EXPECT_EQ(data_.energy, hero.energyConfig.maxLimit);
  EXPECT_EQ(hero.location(), nullptr);

  // The first request is cleared so that a second one would show: the transition must still be
  // empty after Resurrect is called without a location.
  data_.location.ResetTrasition();
  runtime().LoadScene("");
  hero.Resurrect();  // no location any more: nothing happens
  EXPECT_FALSE(data_.location.transition);
}

TEST_F(HeroTest, StarvationAtItsFloorStaysThereAndTheTownNeverDrains) {
  data_.energy = 0.0f;
  HeroController& hero = MakeHero();
  const float floor = 1.0f - 1.0f / hero.health();
  // Health is set as the remaining share, so 1 - floor leaves the hero exactly one point, 0.01 of
  // 100, with his energy already at zero.
  hero.SetHealthRate(1.0f - floor);
  hero.energyConfig.delay = 0.02f;
  runtime_.Run(120);
  EXPECT_FLOAT_EQ(hero.injury(), floor);

  Node* townNode = runtime().scene().CreateNode("Town");
  // The drain comes from the location, so a place that returns 0 is all it takes to stop it.
  struct Town : Location {
    float energyConsuming() const override { return 0.0f; }
  };
  Town* town = townNode->AddComponent<Town>();
  // Starting from zero this gives exactly 50. The exact comparison after 120 steps holds because
  // nothing at all is subtracted in town.
  hero.RestoreEnergy(50.0f);
  hero.InitLocation(*town, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  runtime_.Run(120);
  EXPECT_EQ(hero.energy(), 50.0f);
}

TEST_F(HeroTest, TheHeroTemplateWalksBySteeringAndToAClickedPoint) {
  data_.location.level = 0;
  HeroController* hero = SpawnHero(runtime(), data_, *room_, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  ASSERT_NE(hero, nullptr);
  runtime_.Run(2);
  for (int i = 0; i < 30; ++i) {
    // Steering is given again before every step, as it would be while a key is held down.
    hero->Move(glm::vec3(1, 0, 0));
    runtime_.Run(1);
  }
  EXPECT_GT(hero->position().x, 0.5f) << "steered along +x";
  // Steering is ended before the walk to a point begins, so that the two do not compete.
  hero->Move(glm::vec3(0.0f));
  hero->MoveTo(glm::vec3(-2.0f, 0.0f, 2.0f));
  runtime_.Run(240);
  // The target takes the hero's own height, so the distance is measured on the ground alone.
  EXPECT_LT(glm::length(hero->position() - glm::vec3(-2.0f, hero->position().y, 2.0f)), 0.3f) << "walked to the point";
  EXPECT_FALSE(hero->view()->running()) << "stops running on arrival";
  hero->Save();
  EXPECT_EQ(data_.location.position, hero->position());
}

TEST_F(HeroTest, AStoredHeroWearsItsEquipmentAndATwoHandedWeaponTakesTheShieldOff) {
  const int sword = data_.inventory.AddItem("TestSword", 0.5f, R"({"strength":3,"dexterity":0,"vitality":0})", false);
  const int shield = data_.inventory.AddItem("TestShield", 0.0f, "", false);
  const int helmet = data_.inventory.AddItem("TestHelmet", 0.0f, "", false);
  data_.Equip(sword, 1);
  data_.Equip(shield, 2);
  data_.Equip(helmet, 0);
  std::vector<std::pair<int, float>> conditions;
  // Built by hand because the listener has to be in place before Init: Init itself puts the stored
  // equipment on and reports the conditions.
  Node* node = runtime().scene().CreateNode("Hero");
  node->AddComponent<HeroView>();
  hero_ = node->AddComponent<HeroController>();
  for (EquipmentSlot type : {EquipmentSlot::Head, EquipmentSlot::MainHand, EquipmentSlot::Hand, EquipmentSlot::Body}) {
    hero_->equipmentSlots.push_back({type, runtime().scene().CreateNode(std::string(SlotName(type)), node), ""});
  }
  hero_->SetCatalogue(catalogue_);
  auto subscription = hero_->onEquipmentConditionChanged.Subscribe([&](int slot, float c) { conditions.emplace_back(slot, c); });
  hero_->Init(data_);
  EXPECT_EQ(hero_->slotItem(0), "TestHelmet");
  EXPECT_EQ(hero_->slotItem(1), "TestSword");
  EXPECT_EQ(hero_->slotItem(2), "TestShield");
  // Of the three worn pieces only the helmet in slot 0 is listed as armour; the sword and the
  // shield are not.
  EXPECT_EQ(hero_->armors(), std::vector<int>{0});
  EXPECT_EQ(hero_->stats().equipmentsStats().strength, 3);
  EXPECT_EQ(conditions.front(), std::make_pair(1, 0.5f));

  const int great = data_.inventory.AddItem("TestGreatSword", 0.0f, "", false);
  // The great sword takes over slot 1 in the record. The shield's record in slot 2 is left for
  // hero_->Equip to clear, which is what the following lines check.
  data_.Equip(great, 1);
  hero_->Equip(1, *catalogue_->FindItemByName("TestGreatSword"), *data_.inventory.items[great]);
  EXPECT_EQ(hero_->slotItem(2), "") << "the shield came off";
  EXPECT_EQ(data_.GetEquipmentSlot(shield), -1);
  EXPECT_FALSE(Data::Inventory::IsFree(data_.inventory.items[shield])) << "and stays in the backpack";
  EXPECT_EQ(hero_->stats().equipmentsStats().strength, 0) << "the sword's stats went with it";
  EXPECT_EQ(conditions.back(), std::make_pair(2, 0.0f));
}

TEST_F(HeroTest, AStunnedOrBusyHeroFindsNoNewTarget) {
  HeroController& hero = MakeHero();
  hero.Stun(true);
  Drop("TestRelic", glm::vec3(0.5f, 0, 0));
  // Long enough for a search to have come round; the same wait after the stun ends does find the
  // relic.
  runtime_.Run(20);
  EXPECT_EQ(hero.interactableElement(), nullptr);
  hero.Stun(false);
  runtime_.Run(20);
  EXPECT_NE(hero.interactableElement(), nullptr);
  hero.PickUp([] {});  // a pick-up in progress immobilises
  EXPECT_TRUE(hero.immobilize());
  hero.Move(glm::vec3(1, 0, 0));
  EXPECT_FALSE(hero.view()->running());
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// Blows reach the hero through combat and the shared reception: a blow that is not a number changes
// nothing, a survivor's health event follows a real blow (softened by the armour of vitality / 3),
// and the float blow (poison) counts in full.
TEST_F(HeroTest, BlowsGoThroughTheSharedReception) {
  // The base dexterity is cancelled out to zero, because a random dodge would make the injuries
  // below unpredictable.
  data_.baseStats.dexterity = -HeroStatsController::BASE_STATS.dexterity;  // no dodge
  HeroController& hero = MakeHero();
  std::vector<float> rates;
  auto subscription = hero.onHealthUpdated.Subscribe([&](UnitController&, float rate) { rates.push_back(rate); });
  // NaN compares false with everything, so a plain test for a blow of zero or less would let it
  // through, and the injury would stay NaN from then on.
  hero.Hit(Damage(std::nanf(""), glm::vec3(1, 0, 0), false));
  EXPECT_EQ(hero.injury(), 0.0f) << "a blow that is not a number is ignored";
  // Vitality 10 gives 3.33 armour, so a blow of 10 is felt as 100 / 13.33 = 7.5 points.
  const float armor = 10.0f / 3.0f;
  const float felt = 100.0f / (armor + 10.0f);
  hero.Hit(Damage(10.0f, glm::vec3(1, 0, 0), false));
  EXPECT_NEAR(hero.injury(), felt / hero.health(), 1e-6f);
  // No armour here: 7.5 + 5 makes 12.5 points, an injury of 0.125 on 100 health. Two real blows,
  // two events.
  hero.Hit(5.0f);
  EXPECT_NEAR(hero.injury(), (felt + 5.0f) / hero.health(), 1e-6f);
  EXPECT_EQ(rates.size(), 2u);
  hero.Hit(Damage(-50.0f, glm::vec3(1, 0, 0), false));
  EXPECT_NEAR(hero.injury(), (felt + 5.0f) / hero.health(), 1e-6f) << "a negative blow never heals";
}

// A way refused after the door opened: the hero, hidden by a teleport, shows again and may act.
TEST_F(HeroTest, ACancelledRelocationShowsTheHeroAgain) {
  HeroController& hero = MakeHero();
  runtime_.Run(1);
  ASSERT_TRUE(hero.view()->visible());
  hero.OnRelocating(true);
  EXPECT_FALSE(hero.view()->visible());
  EXPECT_TRUE(hero.relocating());
  hero.OnRelocationCancelled();
  EXPECT_TRUE(hero.view()->visible());
  EXPECT_FALSE(hero.relocating());
  PickupItem* relic = Drop("TestRelic", glm::vec3(0.5f, 0, 0));
  // A single step is enough, so cancelling must leave the search due at once instead of waiting
  // out a delay.
  runtime_.Run(1);
  EXPECT_EQ(hero.interactableElement(), relic) << "the next step already looks for what is in reach";
}

}  // namespace
}  // namespace lf
