// The hero's side of a fight: blows received (dodge at its bound, shield block, armour and its wear
// and breaking, status effects, poison), blows given (critical rolls per target, one wear step per
// swing, the bare hands' fallback), auto-aim, and the combo on the hero's own animator.
#include <gtest/gtest.h>

#include <cmath>

#include "hero/HeroFightFixture.h"
#include "hero/controller/HeroComponents.h"
#include "platform/random/Random.h"

namespace lf {
namespace {

using test::TargetDummy;

constexpr int HEAD = 0, MAIN_HAND = 1, HAND = 2, BODY = 3;

class HeroCombatTest : public test::HeroFightTest {
 protected:
  StatusEffectConfig Stun() const { return StatusEffectConfig{StatusEffectType::Stun, 2.0f, 0, 0.0f}; }
  StatusEffectConfig Poison() const { return StatusEffectConfig{StatusEffectType::Poison, 2.0f, 2, 1.0f}; }
  bool Has(StatusEffect::Type type) const {
    auto* effects = hero_->node().GetComponent<StatusEffectsController>();
    return effects && effects->Active(type);
  }
};

// The dodge is the blow's first draw and succeeds strictly below dexterity / 300: with the chance
// set just above the coming draw the blow is dodged, at or below it the shield behind takes it.
TEST_F(HeroCombatTest, TheDodgeRollIsTheBlowsFirstDrawComparedStrictly) {
  const int shield = Wear("Wall", HAND);
  HeroController& hero = MakeHero();
  const std::size_t texts = view_->queuedMessages();
  Random probe = runtime().random();
  SetDexterity(static_cast<int>(std::floor(probe.Value() * 300.0f)) + 1);
  hero.Hit(Damage(10.0f, glm::vec3(0, 0, -1), 3.0f, Stun(), false));
  EXPECT_EQ(hero.injury(), 0.0f);
  EXPECT_TRUE(movement_->pushes.empty()) << "a dodged blow does not push";
  EXPECT_FALSE(Has(StatusEffect::Type::Stun)) << "nor apply its effect";
  EXPECT_EQ(Condition(shield), 0.0f) << "the shield was not tried";
  EXPECT_EQ(view_->queuedMessages(), texts + 1) << "the dodge text";

  probe = runtime().random();
  const float roll = probe.Value();
  SetDexterity(static_cast<int>(std::floor(roll * 300.0f)));
  ASSERT_LE(hero.stats().dodge(), roll);
  hero.Hit(Damage(10.0f, glm::vec3(0, 0, -1), 3.0f, Stun(), false));
  EXPECT_EQ(hero.injury(), 0.0f) << "not dodged: the shield (block 1) took it";
  EXPECT_EQ(movement_->pushes.size(), 1u);
  EXPECT_NEAR(Condition(shield), 0.1f, 1e-6f);
}

TEST_F(HeroCombatTest, ABlockedBlowWearsTheShieldPushesByOneAndAppliesNoEffect) {
  const int shield = Wear("Wall", HAND);
  HeroController& hero = MakeHero();
  std::vector<std::pair<int, float>> conditions;
  auto subscription = hero.onEquipmentConditionChanged.Subscribe([&](int slot, float c) { conditions.emplace_back(slot, c); });
  hero.Hit(Damage(25.0f, glm::vec3(0, 5, -2), 4.0f, Stun(), false));
  EXPECT_EQ(hero.injury(), 0.0f);
  ASSERT_EQ(movement_->pushes.size(), 1u);
  EXPECT_NEAR(glm::length(movement_->pushes[0]), 1.0f, 1e-6f) << "length 1, whatever the force";
  EXPECT_NEAR(movement_->pushes[0].z, 1.0f, 1e-6f) << "away from the blow, flattened";
  EXPECT_FALSE(Has(StatusEffect::Type::Stun));
  EXPECT_NEAR(Condition(shield), 0.1f, 1e-6f);
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(conditions[0].first, static_cast<int>(EquipmentSlot::Hand));
}

// Armour: max(d² / (armour + d), 1) with armour = vitality / 3 + the worn pieces, each piece worn
// one step by every blow of positive value.
TEST_F(HeroCombatTest, ArmourSoftensEveryPositiveBlowToAtLeastOnePoint) {
  const int cap = Wear("Cap", HEAD);
  HeroController& hero = MakeHero();
  const float armor = 10.0f / 3.0f + 4.0f;
  ASSERT_NEAR(hero.stats().armor(), armor, 1e-5f);
  struct Case {
    float value;
    float cost;
  };
  const std::vector<Case> cases = {{10.0f, 100.0f / (armor + 10.0f)}, {0.1f, 1.0f}, {armor, armor / 2.0f}, {300.0f, 90000.0f / (armor + 300.0f)}};
  float injury = 0.0f;
  float wear = 0.0f;
  for (const Case& c : cases) {
    hero.SetHealthRate(1.0f);
    movement_->pushes.clear();
    hero.Hit(Damage(c.value, glm::vec3(1, 0, 0), 2.0f));
    injury = std::min(c.cost / hero.health(), 1.0f);
    wear += 0.1f;
    EXPECT_NEAR(hero.injury(), injury, 1e-5f) << "blow " << c.value;
    if (hero.alive()) {
      ASSERT_EQ(movement_->pushes.size(), 1u);
      EXPECT_NEAR(movement_->pushes[0].x, -2.0f, 1e-5f) << "pushed by the force";
      EXPECT_NEAR(Condition(cap), wear, 1e-5f);
    }
  }
}

TEST_F(HeroCombatTest, AZeroValueBlowWithAnEffectCostsNothingButPushesAndApplies) {
  const int cap = Wear("Cap", HEAD);
  HeroController& hero = MakeHero();
  const std::size_t texts = view_->queuedMessages();
  hero.Hit(Damage(0.0f, glm::vec3(0, 0, 1), Poison()));
  EXPECT_EQ(hero.injury(), 0.0f);
  EXPECT_EQ(Condition(cap), 0.0f) << "no armour wear";
  ASSERT_EQ(movement_->pushes.size(), 1u);
  EXPECT_NEAR(glm::length(movement_->pushes[0]), 1.0f, 1e-6f);
  EXPECT_TRUE(Has(StatusEffect::Type::Poison));
  EXPECT_EQ(view_->queuedMessages(), texts + 1) << "\"poisoned\" and no damage number";
}

TEST_F(HeroCombatTest, AnArmourPieceBrokenByTheBlowNoLongerCountsForIt) {
  const int cap = Wear("Cap", HEAD, 0.95f);
  const int plate = Wear("Plate", BODY);
  HeroController& hero = MakeHero();
  ASSERT_EQ(hero.armors(), (std::vector<int>{HEAD, BODY}));
  hero.Hit(Damage(10.0f, glm::vec3(1, 0, 0), 1.0f));
  const float armor = 10.0f / 3.0f + 6.0f;  // the cap broke on this blow
  EXPECT_NEAR(hero.injury(), 100.0f / (armor + 10.0f) / hero.health(), 1e-5f);
  EXPECT_EQ(Condition(cap), -1.0f) << "gone from the backpack";
  EXPECT_EQ(hero.slotItem(HEAD), "");
  EXPECT_EQ(hero.armors(), std::vector<int>{BODY}) << "the walk went on to the body piece";
  EXPECT_NEAR(Condition(plate), 0.5f, 1e-6f);
}

TEST_F(HeroCombatTest, PoisonTakesHealthOnlyAndEffectsAreAnnounced) {
  const int cap = Wear("Cap", HEAD);
  HeroController& hero = MakeHero();
  hero.Hit(5.0f);
  EXPECT_NEAR(hero.injury(), 5.0f / hero.health(), 1e-6f);
  EXPECT_EQ(Condition(cap), 0.0f);
  EXPECT_TRUE(movement_->pushes.empty());
  const std::size_t texts = view_->queuedMessages();
  hero.AddEffect(Stun());
  EXPECT_TRUE(hero.stunned());
  hero.AddEffect(StatusEffectConfig{});
  EXPECT_EQ(view_->queuedMessages(), texts + 1) << "\"stunned\"; nothing for None";
  hero.Hit(1e6f);
  EXPECT_FALSE(hero.alive());
}

// One swing: each target its own critical roll, one wear step for the weapon however many it struck.
TEST_F(HeroCombatTest, ASwingStrikingThreeCreaturesWearsTheWeaponOnce) {
  const int blade = Wear("Blade", MAIN_HAND);
  SetDexterity(200);  // critical chance 1
  HeroController& hero = MakeHero();
  std::vector<TargetDummy*> dummies = {&Dummy({-0.2f, 0, 1.0f}), &Dummy({0.0f, 0, 1.3f}), &Dummy({0.2f, 0, 0.8f})};
  TargetDummy& behind = Dummy({0.0f, 0, -1.5f});
  runtime_.Run(1);
  view_->OnHit();
  for (TargetDummy* dummy : dummies) {
    ASSERT_EQ(dummy->blows.size(), 1u);
    EXPECT_TRUE(dummy->blows[0].critical);
    EXPECT_NEAR(dummy->blows[0].value, (10.0f + 5.0f) * 1.5f, 1e-5f) << "(strength + damage) × (strength / 100 + 1.4)";
    EXPECT_EQ(dummy->blows[0].force, 1.0f);
    EXPECT_EQ(dummy->blows[0].point, hero.position());
  }
  EXPECT_TRUE(behind.blows.empty());
  EXPECT_NEAR(Condition(blade), 0.1f, 1e-6f);
}

// The worn weapon's box meets nothing: the hands' box strikes with the hands' damage, and the worn
// weapon does not wear.
TEST_F(HeroCombatTest, AMissedSwingFallsBackOnTheHandsWithTheirDamage) {
  const int blade = Wear("Blade", MAIN_HAND);
  HeroController& hero = MakeHero();
  hero.defaultWeapon.attackSurface.size = glm::vec3(0.5f, 1.0f, 1.5f);
  // Inside the hands' reach (1 ± 1.5 m ahead) but beyond the blade's (1 ± 0.5 m).
  TargetDummy& far = Dummy({0.0f, 0, 2.2f});
  runtime_.Run(1);
  view_->OnHit();
  ASSERT_EQ(far.blows.size(), 1u);
  EXPECT_FALSE(far.blows[0].critical);
  EXPECT_NEAR(far.blows[0].value, 10.0f + 2.0f, 1e-6f) << "strength + the hands' damage";
  EXPECT_EQ(Condition(blade), 0.0f) << "the blade struck nothing and does not wear";
}

TEST_F(HeroCombatTest, AWeaponAtItsLastConditionBreaksAndLeavesTheBackpack) {
  const int blade = Wear("Blade", MAIN_HAND, 0.99f);
  HeroController& hero = MakeHero();
  int weaponUpdates = 0;
  auto subscription = hero.onWeaponUpdated.Subscribe([&](HeroController&) { ++weaponUpdates; });
  TargetDummy& dummy = Dummy({0.0f, 0, 1.0f});
  runtime_.Run(1);
  view_->OnHit();
  EXPECT_EQ(dummy.blows.size(), 1u);
  EXPECT_EQ(Condition(blade), -1.0f);
  EXPECT_EQ(hero.weapon(), nullptr);
  EXPECT_EQ(data_.GetEquipmentSlot(blade), -1);
  EXPECT_EQ(weaponUpdates, 1);
}

TEST_F(HeroCombatTest, AutoAimPicksTheBestTargetableCreatureStrictlyInRange) {
  HeroController& hero = MakeHero();
  const float range = hero.meleeAttackRange;
  ASSERT_EQ(hero.FindOptimalTarget(range), nullptr) << "no creatures";
  Dummy({0.0f, 0, 1.0f}, false);           // straight ahead but hidden
  Dummy({0.0f, 0, range});                 // exactly at the range
  Dummy({0.0f, 0, -1.0f});                 // exactly behind
  TargetDummy& side = Dummy({1.0f, 0, 1.0f});
  Dummy({-1.0f, 0, 1.0f});                 // as good as `side`, later: the earlier stays
  EXPECT_EQ(hero.FindOptimalTarget(range), &side);

  // Only a creature exactly behind: never chosen.
  hero.meleeAttackRange = 1.2f;
  EXPECT_EQ(hero.FindOptimalTarget(1.05f), nullptr);
  Dummy({0.0f, 0, -0.5f}, true);
  EXPECT_EQ(hero.FindOptimalTarget(0.9f), nullptr);
}

TEST_F(HeroCombatTest, AttackTurnsTowardTheTargetAndIsRefusedWhileBusy) {
  HeroController& hero = MakeHero();
  Dummy({2.0f, 0, 0.0f});
  hero.Attack();
  EXPECT_NEAR(glm::dot(glm::normalize(movement_->direction()), glm::vec3(1, 0, 0)), 1.0f, 1e-5f) << "looked at it";
  hero.Stun(true);
  const int stops = movement_->stops;
  hero.Attack();
  EXPECT_EQ(movement_->stops, stops) << "stunned: refused before stopping";
  hero.Stun(false);
  hero.PickUp([] {});
  const int picking = movement_->stops;
  hero.Attack();
  EXPECT_EQ(movement_->stops, picking) << "picking up: refused";
}

// The hero's own template and animator: blows land at the animation's moments, a press during a
// blow chains the next one, and a pause lets the combo start over.
class HeroComboTest : public test::HeroFightTest {};

TEST_F(HeroComboTest, PressesDuringABlowChainTheComboAndAPauseStartsItOver) {
  HeroController* hero = SpawnHero(runtime(), data_, *room_, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->node().layer(), HERO_LAYER);
  hero->attackDashRange = 0.0f;  // no lunge past the dummy
  TargetDummy& dummy = Dummy({0.0f, 0, 1.0f});
  runtime_.Run(2);
  HeroView& view = *hero->view();
  std::vector<int> applied;
  auto subscription = view.onAttackApply.Subscribe([&](UnitView&, int index) { applied.push_back(index); });
  hero->Attack();
  runtime_.Run(10);
  ASSERT_TRUE(view.isAttacking());
  hero->Attack();
  hero->Attack();
  EXPECT_EQ(view.comboCount(), 2);
  for (int i = 0; i < 240 && view.isAttacking(); ++i) runtime_.Run(1);
  EXPECT_FALSE(view.isAttacking());
  EXPECT_EQ(applied, (std::vector<int>{0, 1, 2})) << "three chained blows";
  EXPECT_EQ(dummy.blows.size(), 3u) << "each landed on the dummy in front";

  runtime_.Run(30);  // a pause: the attack state ended before the next press
  hero->Attack();
  EXPECT_EQ(view.comboCount(), 0);
  for (int i = 0; i < 240 && (view.isAttacking() || applied.size() < 4); ++i) runtime_.Run(1);
  EXPECT_EQ(applied.back(), 0) << "the combo started over with its first blow";
  EXPECT_EQ(applied.size(), 4u);
}

}  // namespace
}  // namespace lf
