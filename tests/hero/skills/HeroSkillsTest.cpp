// The hero's active skill: which skill is active and when it may fire (weapon, cooldown counted in
// physics steps, a busy hero), its progress, the lunge along the stored direction, and the
// knockdown's blow.
#include <gtest/gtest.h>

#include "hero/HeroFightFixture.h"
#include "hero/skills/HeroSkillsController.h"
#include "hero/skills/KnockdownHeroSkill.h"
#include "platform/scene/Time.h"

namespace lf {
namespace {

using test::TargetDummy;

constexpr int MAIN_HAND = 1;

// Fixture that puts a skills controller with a single knockdown skill on the hero's node. Both
// pointers stay null until BeforeController has run, so the tests touch them only after MakeHero.
class HeroSkillsTest : public test::HeroFightTest {
 protected:
  void BeforeController(Node& node) override {
    skills_ = node.AddComponent<HeroSkillsController>();
    auto knockdown = std::make_unique<KnockdownHeroSkill>();
    // The value has to come back through the hero's onSkill event, which the cooldown test
    // compares with 3.
    knockdown->type = 3;
    knockdown->cooldown = 2.0f;
    knockdown->range = 2.0f;
    knockdown->damageMultiplier = 2.0f;
    knockdown->force = 3.0f;
    // The raw pointer must be taken before the move, which leaves the local unique_ptr empty. The
    // skills list owns the object, so knockdown_ is only valid while that list keeps it.
    knockdown_ = knockdown.get();
    skills_->skills.push_back(std::move(knockdown));
  }
  // Physics steps until the timed skill animation is over.
  void FinishSkill() {
    // The limit of 120 steps keeps a skill that never ends from hanging the run. Only the
    // animation is waited for, so the cooldown may still be running afterwards.
    for (int i = 0; i < 120 && view_->isUsingSkill(); ++i) runtime_.Run(1);
  }

  HeroSkillsController* skills_ = nullptr;
  KnockdownHeroSkill* knockdown_ = nullptr;
};

TEST_F(HeroSkillsTest, WithoutAWeaponTheButtonDoesNothing) {
  HeroController& hero = MakeHero();
  EXPECT_EQ(skills_->activeSkill(), nullptr) << "no weapon change yet";
  EXPECT_FALSE(hero.UseActiveSkill());
  // AddItem returns the cell, and the same cell feeds both the stored equipment and the item
  // reference handed to the controller.
  const int cell = data_.inventory.AddItem("Blade", 0.0f, "", false);
  data_.Equip(cell, MAIN_HAND);
  hero.Equip(MAIN_HAND, *catalogue_->FindItemByName("Blade"), *data_.inventory.items[cell]);
  ASSERT_EQ(skills_->activeSkill(), knockdown_);
  // The active skill survives losing the weapon, so the refusal below comes from available() and
  // not from a null skill. It also starts no cooldown, which is why ready() still holds.
  hero.UnequipSlot(MAIN_HAND);
  EXPECT_EQ(skills_->activeSkill(), knockdown_) << "still active";
  EXPECT_FALSE(knockdown_->available());
  EXPECT_FALSE(hero.UseActiveSkill());
  EXPECT_TRUE(knockdown_->ready());
}

TEST_F(HeroSkillsTest, TheCooldownRunsInPhysicsStepsAndTheProgressFollowsIt) {
  Wear("Blade", MAIN_HAND);
  HeroController& hero = MakeHero();
  ASSERT_EQ(skills_->activeSkill(), knockdown_) << "a hero who starts with a weapon gets it at once";
  EXPECT_EQ(knockdown_->progress(), 1.0f);
  std::vector<float> progress;
  // The callback writes through a reference, so progress is declared before the subscription and
  // outlives it.
  auto subscription = skills_->onSkillUpdated.Subscribe([&](HeroSkillsController&, HeroSkill* skill) {
    progress.push_back(skill->progress());
  });
  std::vector<int> types;
  auto skill = hero.onSkill.Subscribe([&](HeroController&, int type) { types.push_back(type); });
  ASSERT_TRUE(hero.UseActiveSkill());
  EXPECT_EQ(types, std::vector<int>{3});
  EXPECT_EQ(knockdown_->progress(), 0.0f);
  EXPECT_FALSE(knockdown_->ready());
  // The two refusals have different causes: here the animation still runs, while after FinishSkill
  // only the cooldown is left. The 2 second cooldown must therefore outlast the animation.
  EXPECT_FALSE(hero.UseActiveSkill()) << "using the skill: immobilised";
  FinishSkill();
  EXPECT_FALSE(hero.UseActiveSkill()) << "cooling down";
  // The cooldown converted to steps, plus two for rounding. The loop allows twice that and leaves
  // as soon as the skill is ready, so this is an upper bound and not an exact duration.
  const int steps = static_cast<int>(2.0f / Time::FIXED_DELTA_TIME) + 2;
  // Drops what was reported up to the end of the animation, so the order check covers only the
  // steps counted here.
  progress.clear();
  for (int i = 0; i < steps * 2 && !knockdown_->ready(); ++i) runtime_.Run(1);
  EXPECT_TRUE(knockdown_->ready());
  EXPECT_EQ(knockdown_->progress(), 1.0f);
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "one update per step, rising";
  EXPECT_EQ(progress.back(), 1.0f);
  runtime_.Run(5);
  const std::size_t updates = progress.size();
  runtime_.Run(5);
  EXPECT_EQ(progress.size(), updates) << "no updates once ready";

  // The skill is ready again, so only the stun can refuse it. The success after Stun(false) shows
  // that the refused attempt did not restart the cooldown.
  hero.Stun(true);
  EXPECT_FALSE(hero.UseActiveSkill()) << "stunned";
  hero.Stun(false);
  EXPECT_TRUE(hero.UseActiveSkill());
}

TEST_F(HeroSkillsTest, TheKnockdownStrikesEveryoneAroundTheWeaponForTwiceTheDamage) {
  Wear("Blade", MAIN_HAND);
  HeroController& hero = MakeHero();
  // With a range of 2, the first dummy lies about 1.80 from the origin and the second 0.5 behind
  // it, while the third at 4 is out of reach.
  TargetDummy& near = Dummy({1.0f, 0, 1.5f});
  TargetDummy& back = Dummy({0.0f, 0, -0.5f});
  TargetDummy& far = Dummy({0.0f, 0, 4.0f});
  runtime_.Run(1);
  ASSERT_TRUE(hero.UseActiveSkill());
  FinishSkill();
  ASSERT_EQ(near.blows.size(), 1u);
  // The sum of 15 is doubled by the fixture's damageMultiplier to 30. The force of 3 below is
  // likewise the skill's own.
  EXPECT_NEAR(near.blows[0].value, (10.0f + 5.0f) * 2.0f, 1e-5f);
  EXPECT_EQ(near.blows[0].force, 3.0f);
  EXPECT_EQ(near.blows[0].point, hero.position()) << "pushed away from the hero";
  EXPECT_FALSE(near.blows[0].critical);
  EXPECT_EQ(near.blows[0].effect.type, StatusEffectType::None);
  EXPECT_EQ(back.blows.size(), 1u) << "all around the weapon's reach";
  EXPECT_TRUE(far.blows.empty());
  EXPECT_EQ(Condition(0), 0.0f) << "the skill does not wear the weapon";
}

// The lunge goes along the stored direction as it stands: after a Look it is the whole vector to
// the looked-at point, not a unit one.
TEST_F(HeroSkillsTest, TheSkillLungeUsesTheStoredDirectionAsItStands) {
  Wear("Blade", MAIN_HAND);
  HeroController& hero = MakeHero();
  hero.attackDashRange = 0.5f;
  // The vector has length 4, so a dash range of 0.5 gives a walk of 2 along z. A normalised
  // direction would give only 0.5.
  movement_->SetDirectionForTest(glm::vec3(0, 0, 4));
  // Earlier walks are dropped so that the count of one below belongs to the lunge alone.
  movement_->walks.clear();
  ASSERT_TRUE(hero.UseActiveSkill());
  ASSERT_EQ(movement_->walks.size(), 1u);
  EXPECT_NEAR(glm::distance(movement_->walks[0], hero.position() + glm::vec3(0, 0, 2)), 0.0f, 1e-5f);
  const int stops = movement_->stops;
  FinishSkill();
  EXPECT_GT(movement_->stops, stops) << "the end of the skill stops the lunge";
}

TEST_F(HeroSkillsTest, AfterTheWeaponBrokeTheSkillStaysActiveButUnavailable) {
  // Condition counts wear upwards, so at 0.95 a single ordinary hit is enough to break the blade.
  Wear("Blade", MAIN_HAND, 0.95f);
  HeroController& hero = MakeHero();
  Dummy({0.0f, 0, 1.0f});
  runtime_.Run(1);
  view_->OnHit();  // the blade's last blow
  ASSERT_EQ(hero.weapon(), nullptr);
  EXPECT_EQ(skills_->activeSkill(), knockdown_);
  EXPECT_FALSE(knockdown_->available());
  EXPECT_FALSE(hero.UseActiveSkill());
}

}  // namespace
}  // namespace lf
