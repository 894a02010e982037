// Arrows, homing missiles, grenades and the zones they leave, on small hand-built scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/colliders/ColliderComponent.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/log/Log.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "units/combat/UnitController.h"
#include "units/projectiles/AreaEffect.h"
#include "units/projectiles/Arrow.h"
#include "units/projectiles/Missile.h"

namespace lf {
namespace {

// Launches projectiles and area effects in a live runtime with physics and checks whom they
// strike, when, and when they vanish. Targets and walls share this one layer, which the arrows and
// the explosion query. Target records the blows it takes, while missiles and grenades report
// through the callback given to Init. Projectiles and zones remove themselves, so tests watch them
// through Weak handles that turn empty. Unless a node is moved, it starts at the origin and flies
// toward +Z, which is why most scenes are laid out along z.
constexpr int TARGETS = 9;
constexpr float FRAME = 1.0f / 16.0f;  // exact in binary, so timers run out on known frames

// Keeps the blows it receives instead of losing health, so it can be struck repeatedly without
// dying. Tests kill it explicitly with SetHealthRate(0), after which it records nothing more.
class Target : public UnitController {
 public:
  float health() const override { return 100.0f; }
  void Hit(const Damage& damage) override {
    if (alive()) blows.push_back(damage);
  }
  std::vector<Damage> blows;
};

class ProjectilesTest : public ::testing::Test, protected test::RuntimeFixture {
 protected:
  ProjectilesTest() : physics_(runtime()) {}

  // With twoColliders a head sphere reaching from 0.2 to 0.8 overlaps the body sphere, which ends
  // at 0.4. One query can then find the same unit twice.
  Target& MakeTarget(const glm::vec3& position, bool twoColliders = false) {
    Node* node = runtime().scene().CreateNode("Target");
    node->SetLayer(TARGETS);
    node->SetPosition(position);
    auto* body = node->AddComponent<SphereCollider>();
    body->radius = 0.4f;
    if (twoColliders) {
      auto* head = node->AddComponent<SphereCollider>();
      head->center = {0, 0.5f, 0};
      head->radius = 0.3f;
    }
    return *node->AddComponent<Target>();
  }
  // Sits on the targets' layer so that arrow queries find it, but has no unit to take the blow. It
  // can stop an arrow without recording anything.
  Node& MakeWall(const glm::vec3& position, const glm::vec3& size) {
    Node* node = runtime().scene().CreateNode("Wall");
    node->SetLayer(TARGETS);
    node->SetPosition(position);
    node->AddComponent<BoxCollider>()->size = size;
    return *node;
  }
  // Init comes last because the arrow needs its speed, range, mask and box by then. The effect's
  // own value stays 0: the damage of 6 is spread over its 3 ticks, giving 2 per tick.
  Arrow& MakeArrow(float speed, float range) {
    Node* node = runtime().scene().CreateNode("Arrow");
    Arrow* arrow = node->AddComponent<Arrow>();
    arrow->speed = speed;
    arrow->range = range;
    arrow->targetsMask = LayerBit(TARGETS);
    arrow->attackSurface.transform = node;
    arrow->attackSurface.size = {0.2f, 0.2f, 0.6f};
    arrow->effect = {StatusEffectType::Poison, 3.0f, 3, 0.0f};
    arrow->Init(6.0f);
    return *arrow;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) runtime().Frame(FRAME);
  }

  PhysicsScene physics_;
};

TEST_F(ProjectilesTest, AnArrowVanishesWhenItsRangeIsFlown) {
  Weak<Arrow> arrow = &MakeArrow(20.0f, 10.0f);  // 0.5 s: 8 frames
  // Seven frames of 1.25 units make 8.75 of the 10. The eighth completes the range, and the arrow
  // must be gone at the end of that same frame.
  Run(7);
  ASSERT_TRUE(arrow);
  EXPECT_FALSE(arrow->removed());
  EXPECT_NEAR(arrow->position().z, 20.0f * 7 * FRAME, 1e-4f);
  Run(1);
  EXPECT_FALSE(arrow);
}

TEST_F(ProjectilesTest, AnArrowStrikesTheFirstUnitItMeetsWithDamageAndEffect) {
  Target& target = MakeTarget({0, 0, 3});
  Target& behind = MakeTarget({0, 0, 3.5f});
  Weak<Arrow> arrow = &MakeArrow(10.0f, 20.0f);
  // Ten frames carry the arrow 6.25 units, beyond both targets but far short of its range of 20.
  // If it is gone, the strike removed it.
  Run(10);
  ASSERT_EQ(target.blows.size(), 1u);
  EXPECT_TRUE(behind.blows.empty());
  const Damage& blow = target.blows[0];
  EXPECT_EQ(blow.value, 6.0f);
  EXPECT_EQ(blow.force, 1.0f);
  EXPECT_FALSE(blow.critical);
  EXPECT_EQ(blow.effect.type, StatusEffectType::Poison);
  EXPECT_EQ(blow.effect.value, 2.0f);  // the total spread over three ticks
  EXPECT_GT(blow.point.z, 2.0f);       // from where the arrow was
  EXPECT_FALSE(arrow);
}

TEST_F(ProjectilesTest, AWallStopsAnArrowAndShieldsWhatStandsBehindIt) {
  MakeWall({0, 0, 2}, {2, 2, 0.2f});
  Target& target = MakeTarget({0, 0, 2.6f});
  // The range of 20 would take 32 frames, so an arrow missing after 10 was stopped by the wall.
  Weak<Arrow> arrow = &MakeArrow(10.0f, 20.0f);
  Run(10);
  EXPECT_TRUE(target.blows.empty());
  EXPECT_FALSE(arrow);
}

TEST_F(ProjectilesTest, TheNearestColliderCountsNotTheOldest) {
  // Both overlap the arrow's box at once; the wall was made first but is farther.
  MakeWall({0, 0, 0.35f}, {2, 2, 0.1f});
  Target& target = MakeTarget({0, 0, 0.1f});
  MakeArrow(10.0f, 20.0f);
  Run(1);
  EXPECT_EQ(target.blows.size(), 1u);

  // The other way round: the wall is nearer, so nobody is struck.
  Target& far = MakeTarget({3, 0, 0.35f});
  // Uses a second lane at x = 3. This wall spans x from 2 to 4 and the first one from -1 to 1, so
  // neither reaches into the other's lane.
  MakeWall({3, 0, 0.05f}, {2, 2, 0.1f});
  Node& second = MakeArrow(10.0f, 20.0f).node();
  second.SetPosition({3, 0, 0});
  Run(1);
  EXPECT_TRUE(far.blows.empty());
}

// At 200 units per second an arrow moves 12.5 units a frame: its box used to jump over whatever
// stood between two queries.
TEST_F(ProjectilesTest, AFastArrowStrikesWhatItPassesThroughBetweenTwoQueries) {
  Target& target = MakeTarget({0, 0, 6});
  Target& farther = MakeTarget({0, 0, 9});
  Target& aside = MakeTarget({3, 0, 6});
  // A range of 40 lasts 0.2 s, a little over 3 frames. After 2 frames the arrow can only be gone
  // because it struck something.
  Weak<Arrow> arrow = &MakeArrow(200.0f, 40.0f);
  Run(2);
  ASSERT_EQ(target.blows.size(), 1u);
  EXPECT_TRUE(farther.blows.empty());  // the first one met along the way counts
  EXPECT_TRUE(aside.blows.empty());
  EXPECT_FALSE(arrow);

  // A thin wall on the way shields the unit behind it, however far the arrow jumps.
  MakeWall({5, 0, 4}, {2, 2, 0.1f});
  Target& shielded = MakeTarget({5, 0, 8});
  Node& second = MakeArrow(200.0f, 40.0f).node();
  second.SetPosition({5, 0, 0});  // placed by its launcher: not a flight through the first lane
  Run(2);
  EXPECT_TRUE(shielded.blows.empty());
  // Moving the second arrow to its lane must not count as flight, so the target in the first lane
  // still has its single blow.
  EXPECT_EQ(target.blows.size(), 1u);
}

TEST_F(ProjectilesTest, AGrenadeAimedAtAPointThatIsNotANumberIsRefused) {
  LogCapture log;
  Node* node = runtime().scene().CreateNode("Grenade");
  Grenade* grenade = node->AddComponent<Grenade>();
  Weak<Node> handle = node;
  int calls = 0;
  // One coordinate that is not a number is enough. Init returns false, logs one line and gives up
  // the node, and the callback is never called.
  EXPECT_FALSE(grenade->Init({std::numeric_limits<float>::quiet_NaN(), 0, 1}, [&](Grenade&, const glm::vec3&) { ++calls; }));
  EXPECT_EQ(log.lines().size(), 1u);
  Run(10);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(handle);
}

// The thrower is the optional last argument of Init. If it dies during the flight, the projectile
// still flies to its end but vanishes there without calling back.
TEST_F(ProjectilesTest, ProjectilesOfADeadThrowerNeverCallBack) {
  Target& thrower = MakeTarget({0, 0, -3});
  Target& target = MakeTarget({0, 0, 3});
  Missile* missile = runtime().scene().CreateNode("Missile")->AddComponent<Missile>();
  missile->collideRadius = 1.5f;
  Weak<Node> missileNode = &missile->node();
  int missileCalls = 0;
  missile->Init(&target, [&](Missile& self) {
    ++missileCalls;
    self.Remove();
  }, 0.0f, &thrower);
  Grenade* grenade = runtime().scene().CreateNode("Grenade")->AddComponent<Grenade>();
  grenade->speed = 4.0f;
  Weak<Node> grenadeNode = &grenade->node();
  int grenadeCalls = 0;
  ASSERT_TRUE(grenade->Init({0, 0, 4}, [&](Grenade&, const glm::vec3&) { ++grenadeCalls; }, &thrower));
  // Two frames are 0.125 s. The grenade's path is longer than 4 units at speed 4, so it needs over
  // a second and is still in the air when the thrower dies.
  Run(2);
  thrower.SetHealthRate(0.0f);  // the thrower dies while they fly
  Run(60);
  EXPECT_EQ(missileCalls, 0);
  EXPECT_EQ(grenadeCalls, 0);
  EXPECT_FALSE(missileNode);  // gone where they would have called back
  EXPECT_FALSE(grenadeNode);

  // With the thrower alive the callback receives the projectile itself.
  Target& caster = MakeTarget({0, 0, -3});
  // Same target and radius as the first missile, but with a living thrower, so the missing call
  // above can be put down to the thrower's death.
  Missile* second = runtime().scene().CreateNode("Missile")->AddComponent<Missile>();
  second->collideRadius = 1.5f;
  Missile* received = nullptr;
  second->Init(&target, [&](Missile& self) {
    received = &self;
    self.Remove();
  }, 0.0f, &caster);
  Run(60);
  EXPECT_EQ(received, second);
}

TEST_F(ProjectilesTest, AZoneOfNoTimeGoesAtOnce) {
  Target& hero = MakeTarget({0, 0, 0});
  Node* node = runtime().scene().CreateNode("Zone");
  DamageAreaEffect* zone = node->AddComponent<DamageAreaEffect>();
  zone->time = 0.0f;
  zone->range = 2.0f;
  // Taken before Init, so the check holds whether the zone goes during Init or in the first frame.
  // It must go without striking the hero, who stands at its centre.
  Weak<Node> handle = node;
  LogCapture log;
  zone->Init(&hero, 4.0f);
  Run(3);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(hero.blows.empty());
}

// The flight follows a quadratic curve, and its time is the length of that curve, not the straight
// distance, over the speed. The curve cannot be longer than the two lines through its control
// point, about 5.66 units, so at speed 5 it lands within 1.14 s, well inside the 40 frames
// allowed.
TEST_F(ProjectilesTest, AGrenadeLandsWhereItWasAimedAfterLengthOverSpeed) {
  Node* node = runtime().scene().CreateNode("Grenade");
  Grenade* grenade = node->AddComponent<Grenade>();
  grenade->speed = 5.0f;
  grenade->updateDirection = true;
  const glm::vec3 aim(4, 0, 0);
  std::vector<glm::vec3> landings;
  float elapsed = 0.0f, landedAt = -1.0f, peak = 0.0f;
  grenade->Init(aim, [&](Grenade&, const glm::vec3& point) {
    landings.push_back(point);
    landedAt = elapsed;
  });
  const float flight = grenade->quadBez.length() / 5.0f;
  EXPECT_FLOAT_EQ(grenade->time(), flight);
  EXPECT_EQ(grenade->quadBez.point1, glm::vec3(2, 2, 0));  // the midpoint raised by distance × 0.5
  Weak<Node> handle = node;
  for (int i = 0; i < 40 && handle; ++i) {
    // Advanced before the frame runs, so that the callback reads the time at the end of the frame
    // in which it fires.
    elapsed += FRAME;
    runtime().Frame(FRAME);
    // The grenade may have removed itself during this frame, so its position is read only while
    // the handle holds.
    if (handle) peak = std::max(peak, handle->position().y);
  }
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_EQ(landings[0], aim);
  EXPECT_GE(landedAt, flight);
  // Landing belongs to the first frame that reaches the flight time, so it is late by less than
  // one frame.
  EXPECT_LT(landedAt, flight + FRAME);
  EXPECT_NEAR(peak, 1.0f, 0.02f);  // a quadratic curve reaches half its control height
  EXPECT_FALSE(handle);
}

TEST_F(ProjectilesTest, AMissileFliesItsLegsAroundTheTargetThenCallsBackOnce) {
  Target& target = MakeTarget({0, 0, 6});
  Node* node = runtime().scene().CreateNode("Missile");
  Missile* missile = node->AddComponent<Missile>();
  missile->speed = 8.0f;
  // 225 degrees per frame, enough to face any new leg at once, so turning does not bend the route.
  missile->angularSpeed = 3600.0f;
  missile->collideRadius = 0.0f;  // never close enough: it strikes when its legs are used up
  missile->routesCount = 2;
  int calls = 0;
  // The delay of 0.25 s is 4 frames, which is why the first three must show the missile not yet
  // launched. The callback must not remove the missile, because the loop below goes on reading it
  // through a plain pointer.
  missile->Init(&target, [&](Missile&) { ++calls; }, 0.25f);
  std::vector<glm::vec3> legs;
  for (int i = 0; i < 120; ++i) {
    runtime().Frame(FRAME);
    // Notes a destination only when it changes, giving one entry per leg. Before the launch the
    // destination is not yet a leg and is skipped.
    if (missile->launched() && (legs.empty() || legs.back() != missile->destination())) legs.push_back(missile->destination());
    if (i < 3) {
      EXPECT_FALSE(missile->launched());
    }
  }
  EXPECT_EQ(legs.size(), 2u);
  for (const glm::vec3& leg : legs) {
    EXPECT_LE(glm::distance(leg, target.position()), 1.0f + 1e-5f);
    EXPECT_EQ(leg.y, target.position().y);
  }
  EXPECT_EQ(calls, 1);
}

TEST_F(ProjectilesTest, AMissileStrikesEarlyWithinItsRadiusAndForgetsADeadTarget) {
  Target& target = MakeTarget({0, 0, 3});
  Node* node = runtime().scene().CreateNode("Missile");
  Missile* missile = node->AddComponent<Missile>();
  missile->speed = 6.0f;
  missile->collideRadius = 1.5f;
  // Five legs are allowed, but coming within 1.5 of the target ends the flight before they are
  // used up.
  missile->routesCount = 5;
  int calls = 0;
  missile->Init(&target, [&](Missile& self) {
    ++calls;
    self.Remove();  // as launchers do
  }, 0.0f);
  Run(30);
  EXPECT_EQ(calls, 1);

  Target& doomed = MakeTarget({0, 0, 8});
  Missile* second = runtime().scene().CreateNode("Missile")->AddComponent<Missile>();
  second->routesCount = 3;
  second->collideRadius = 0.5f;
  int secondCalls = 0;
  second->Init(&doomed, [&](Missile&) { ++secondCalls; }, 0.0f);
  Run(4);
  // Losing the target does not cancel the missile as losing the thrower does: it finishes its legs
  // and still calls back once.
  doomed.node().Destroy();  // the target dies in flight
  Run(120);
  EXPECT_EQ(secondCalls, 1);  // its legs end round the last place it saw the target
}

// Only the hero passed to Init can be struck: the bystander stands nearer to the centre and is
// spared. The recorded point is the zone's centre, not the hero's position, and the damage of 4
// over 2 ticks gives an effect value of 2.
TEST_F(ProjectilesTest, ADamageZoneStrikesAHeroInsideEveryCooldownForItsTime) {
  Target& hero = MakeTarget({0.5f, 0, 0});
  Node* node = runtime().scene().CreateNode("Zone");
  DamageAreaEffect* zone = node->AddComponent<DamageAreaEffect>();
  zone->time = 3.0f;
  zone->hitCooldown = 1.0f;
  zone->range = 1.0f;
  zone->effect = {StatusEffectType::Poison, 2.0f, 2, 0.0f};
  zone->Init(&hero, 4.0f);
  Target& bystander = MakeTarget({0, 0, 0.2f});
  Weak<Node> handle = node;
  std::vector<int> strikeFrames;
  // Counts from 1, so a strike in the very first frame is listed as 1. A cooldown of 1 s is 16
  // frames, hence 17 and 33; frame 49 would be the fourth strike, but the zone's 3 s are over by
  // then.
  for (int frame = 1; frame <= 60; ++frame) {
    const std::size_t before = hero.blows.size();
    runtime().Frame(FRAME);
    if (hero.blows.size() > before) strikeFrames.push_back(frame);
  }
  // At 0, 1 and 2 seconds (frames 1, 17, 33), then the zone is gone at 3 seconds.
  EXPECT_EQ(strikeFrames, (std::vector<int>{1, 17, 33}));
  EXPECT_TRUE(bystander.blows.empty());
  EXPECT_FALSE(handle);
  EXPECT_EQ(hero.blows[0].value, 4.0f);
  EXPECT_EQ(hero.blows[0].effect.value, 2.0f);
  EXPECT_EQ(hero.blows[0].point, glm::vec3(0.0f));
}

TEST_F(ProjectilesTest, ZonesSpareADeadHeroAndOneOutsideTheirRange) {
  Target& dead = MakeTarget({0, 0, 0});
  dead.SetHealthRate(0.0f);
  // Range is measured to the unit's position. The target's collider reaches 0.4 into the zone, and
  // that does not count.
  Target& outside = MakeTarget({1.0f, 0, 0});
  for (Target* hero : {&dead, &outside}) {
    DamageAreaEffect* zone = runtime().scene().CreateNode("Zone")->AddComponent<DamageAreaEffect>();
    zone->range = 1.0f;  // strictly within: 1.0 away is outside
    zone->Init(hero, 4.0f);
  }
  Run(20);
  EXPECT_TRUE(dead.blows.empty());
  EXPECT_TRUE(outside.blows.empty());
}

TEST_F(ProjectilesTest, AStatusZoneStrikesWithNothingButItsEffect) {
  Target& hero = MakeTarget({0, 0, 0});
  StatusAreaEffect* zone = runtime().scene().CreateNode("Zone")->AddComponent<StatusAreaEffect>();
  zone->range = 1.0f;
  zone->effect = {StatusEffectType::Heal, 3.0f, 3, 0.0f};
  // The 9 is not dealt as damage. It goes into the effect alone, as 9 / 3 = 3 per tick.
  zone->Init(&hero, 9.0f);
  Run(1);
  ASSERT_EQ(hero.blows.size(), 1u);
  EXPECT_EQ(hero.blows[0].value, 0.0f);
  EXPECT_EQ(hero.blows[0].force, 1.0f);
  EXPECT_EQ(hero.blows[0].effect.type, StatusEffectType::Heal);
  EXPECT_EQ(hero.blows[0].effect.value, 3.0f);
}

TEST_F(ProjectilesTest, AZoneWhoseHeroIsDestroyedGoesOnWithoutIt) {
  Target& hero = MakeTarget({0, 0, 0});
  DamageAreaEffect* zone = runtime().scene().CreateNode("Zone")->AddComponent<DamageAreaEffect>();
  zone->range = 1.0f;
  zone->time = 1.0f;
  zone->Init(&hero, 1.0f);
  // Destroyed before the zone's first frame, so the zone has to cope with a missing hero from its
  // first strike on.
  hero.node().Destroy();
  Weak<DamageAreaEffect> handle = zone;
  Run(20);
  EXPECT_FALSE(handle);  // ran its time out and removed itself
}

TEST_F(ProjectilesTest, AnExplosionStrikesEachUnitInItsSphereOnceThenGoes) {
  Target& twoColliders = MakeTarget({1, 0, 0}, true);
  Target& near = MakeTarget({-1, 0, 0});
  Target& far = MakeTarget({5, 0, 0});
  // Init strikes immediately, and no frame has run since the targets were placed. Without this
  // call the query could miss their positions.
  physics_.SyncTransforms();
  Node* node = runtime().scene().CreateNode("Explosion");
  ExplosionAreaEffect* explosion = node->AddComponent<ExplosionAreaEffect>();
  explosion->targetsMask = LayerBit(TARGETS);
  explosion->areaAttack.transform = node;
  explosion->areaAttack.radius = 2.0f;
  explosion->force = 3.0f;
  explosion->delay = 0.5f;
  explosion->effect = {StatusEffectType::Stun, 1.0f, 1, 0.0f};
  // No hero is needed, because the victims come from the sphere query. The unit with two colliders
  // is found through both but must be struck once.
  explosion->Init(nullptr, 10.0f);
  EXPECT_EQ(twoColliders.blows.size(), 1u);
  EXPECT_EQ(near.blows.size(), 1u);
  EXPECT_TRUE(far.blows.empty());
  EXPECT_EQ(near.blows[0].force, 3.0f);
  EXPECT_EQ(near.blows[0].value, 10.0f);
  EXPECT_EQ(near.blows[0].effect.type, StatusEffectType::Stun);
  Weak<Node> handle = node;
  // The delay of 0.5 s is 8 frames: the node is still there after 7 and gone after 9. The delay
  // postpones only the removal, not the blows.
  Run(7);
  EXPECT_TRUE(handle);
  Run(2);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace lf
