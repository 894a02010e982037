// Units' health arithmetic and events, the blow record, the attack shapes, and how attackers find
// what they strike.
#include <gtest/gtest.h>

#include <limits>

#include <vector>

#include "platform/colliders/ColliderComponent.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/log/Log.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "units/combat/AreaAttack.h"
#include "units/combat/AttackSurface.h"
#include "units/combat/Strike.h"
#include "units/combat/UnitController.h"
#include "units/movement/Movement.h"
#include "units/unit_view/UnitView.h"

namespace lf {
namespace {

class TestUnit : public UnitController {
 public:
  float maxHealth = 100.0f;
  std::vector<std::string>* log = nullptr;
  float health() const override { return maxHealth; }
  void Release() override {
    if (log) log->push_back("Release");
  }
  void Hit(const Damage& damage) override { blows.push_back(damage); }
  std::vector<Damage> blows;
};

// Keeps each push instead of moving the node, so the unit stays in place and the expected
// directions do not drift from blow to blow.
class RecordingMovement : public Movement {
 public:
  void Push(const glm::vec3& vector) override { pushes.push_back(vector); }
  std::vector<glm::vec3> pushes;
};

// Keeps the amount and the critical flag of each hit and drops the point.
class RecordingView : public UnitView {
 public:
  void Hit(float damage, const glm::vec3&, bool critical) override { hits.push_back({damage, critical}); }
  void Block() override { ++blocks; }
  std::vector<std::pair<float, bool>> hits;
  int blocks = 0;
};

// A unit kind that receives blows through the shared steps, as every kind does.
class Fighter : public UnitController {
 public:
  float health() const override { return 50.0f; }
  // Must run before the first blow, since the pushes and view calls are checked on the parts given
  // here.
  void Bind(Movement* movement, UnitView* view) { BindParts(movement, view); }
  // The amount and the block are passed apart from the blow itself, so a unit can decide both
  // before the shared steps run. The results are kept in call order for the check at the end of
  // the test.
  void Hit(const Damage& blow) override { results.push_back(ReceiveBlow(blow, blow.value, blockNext)); }
  void Hit(float value) override { results.push_back(ReceiveInjury(value)); }
  // Only notes the type and does not call the base, so a stun in a blow leaves the fighter able to
  // take the next one normally.
  void AddEffect(const StatusEffectConfig& effect) override { effects.push_back(effect.type); }
  // Counts the call and then lets the base do the real dying, so the release and the event still
  // happen.
  void Die() override {
    ++deaths;
    UnitController::Die();
  }
  // Stays set until the test clears it; a blow does not use it up.
  bool blockNext = false;
  int deaths = 0;
  std::vector<BlowResult> results;
  std::vector<StatusEffectType> effects;
  using UnitController::BlowResult;
};

class CombatTest : public ::testing::Test, protected test::RuntimeFixture {
 protected:
  // The node in the scene owns the unit, so the reference is good only until that node is
  // destroyed.
  TestUnit& MakeUnit(const glm::vec3& position = glm::vec3(0.0f)) {
    Node* node = runtime().scene().CreateNode("Unit");
    node->SetPosition(position);
    return *node->AddComponent<TestUnit>();
  }
};

TEST_F(CombatTest, HealthSettersClampAndNeverKill) {
  TestUnit& unit = MakeUnit();
  std::vector<float> rates;
  bool died = false;
  auto s1 = unit.onHealthUpdated.Subscribe([&](UnitController&, float rate) { rates.push_back(rate); });
  auto s2 = unit.onDied.Subscribe([&](UnitController&) { died = true; });

  // Injury is one minus the rate: 1.5 is clamped to 1 and gives 0, and -1 is clamped to 0 and
  // gives 1.
  unit.SetHealthRate(1.5f);
  EXPECT_EQ(unit.injury(), 0.0f);
  unit.SetHealthRate(-1.0f);
  EXPECT_EQ(unit.injury(), 1.0f);
  EXPECT_FALSE(unit.alive());
  // At zero health the unit no longer counts as alive, yet no death is announced: the setters
  // leave that to Die().
  EXPECT_FALSE(died);
  // Healing works from zero health too: 0 + 0.25 leaves an injury of 0.75.
  unit.RestoreHealthRate(0.25f);
  EXPECT_FLOAT_EQ(unit.injury(), 0.75f);
  unit.RestoreHealth(10.0f);  // 10 of 100 points
  EXPECT_FLOAT_EQ(unit.injury(), 0.65f);
  unit.RestoreHealth(1000.0f);  // more than the missing health
  EXPECT_EQ(unit.injury(), 0.0f);
  // A negative or non-number heal would take health and could leave the unit dead without Die():
  // it is ignored, and nothing is raised.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  unit.SetHealthRate(0.5f);
  unit.RestoreHealthRate(-3.0f);
  unit.RestoreHealth(-80.0f);
  unit.RestoreHealth(nan);
  unit.RestoreHealth(inf);
  unit.RestoreHealthRate(nan);
  unit.SetHealthRate(nan);
  EXPECT_EQ(unit.injury(), 0.5f);
  EXPECT_TRUE(unit.alive());
  EXPECT_FALSE(died);

  // Six calls took effect: three rate settings (1.5, -1 and 0.5), one restored rate and two
  // restored amounts. The six rejected ones raised nothing. The size is asserted first because the
  // entries are read by index below.
  ASSERT_EQ(rates.size(), 6u);
  for (float rate : rates) {
    EXPECT_GE(rate, 0.0f);
    EXPECT_LE(rate, 1.0f);
  }
  EXPECT_EQ(rates[0], 1.0f);
  EXPECT_EQ(rates[1], 0.0f);
  EXPECT_FLOAT_EQ(rates[2], 0.25f);
}

TEST_F(CombatTest, EveryUnitReceivesABlowByTheSameSteps) {
  using Result = Fighter::BlowResult;
  Node* node = runtime().scene().CreateNode("Fighter");
  auto* movement = node->AddComponent<RecordingMovement>();
  auto* view = node->AddComponent<RecordingView>();
  auto* fighter = node->AddComponent<Fighter>();
  fighter->Bind(movement, view);
  int updates = 0;
  auto s = fighter->onHealthUpdated.Subscribe([&](UnitController&, float) { ++updates; });
  const StatusEffectConfig stun{StatusEffectType::Stun, 1.0f, 0, 0.0f};

  // A survivor: injury, push along the flattened direction × force, the effect, the view, the event.
  fighter->Hit(Damage(10.0f, {0, 5, -2}, 3.0f, stun, true));
  // 10 points out of 50 is an injury of 0.2.
  EXPECT_FLOAT_EQ(fighter->injury(), 0.2f);
  ASSERT_EQ(movement->pushes.size(), 1u);
  // The fighter stands at the origin and the blow lands at {0, 5, -2}. With the height dropped,
  // the direction away from it is {0, 0, 1}, and the force of 3 gives {0, 0, 3}. Without the
  // flattening, the height of 5 would drive the unit downwards.
  EXPECT_EQ(movement->pushes[0], glm::vec3(0, 0, 3));
  EXPECT_EQ(fighter->effects, std::vector<StatusEffectType>{StatusEffectType::Stun});
  ASSERT_EQ(view->hits.size(), 1u);
  EXPECT_EQ(view->hits[0], std::make_pair(10.0f, true));
  EXPECT_EQ(updates, 1);

  // Blocked: pushed by the unit direction only, no damage, no event.
  fighter->blockNext = true;
  fighter->Hit(Damage(10.0f, {4, 0, 0}, 3.0f));
  fighter->blockNext = false;
  // The push leads away from {4, 0, 0} and keeps length 1: the force of 3 is left out for a
  // blocked blow.
  EXPECT_EQ(movement->pushes.back(), glm::vec3(-1, 0, 0));
  EXPECT_EQ(view->blocks, 1);
  EXPECT_FLOAT_EQ(fighter->injury(), 0.2f);

  // Blows that are not numbers are ignored whole (and logged); a negative one heals nobody.
  LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  fighter->Hit(Damage(nan, {1, 0, 0}, 1.0f));
  fighter->Hit(Damage(5.0f, {1, 0, 0}, inf));
  fighter->Hit(Damage(5.0f, {nan, 0, 0}, 1.0f));
  fighter->Hit(inf);
  EXPECT_EQ(log.lines().size(), 4u);
  // Unlike the four before it, this blow is accepted. It leaves the injury at 0.2 instead of
  // lowering it, but it still pushes (with force 0) and raises the health event, which makes three
  // pushes and two updates.
  fighter->Hit(Damage(-30.0f, {1, 0, 0}, 0.0f));
  EXPECT_FLOAT_EQ(fighter->injury(), 0.2f);
  EXPECT_EQ(movement->pushes.size(), 3u);
  EXPECT_EQ(updates, 2);

  // The float blow, then the killing blow: Die() once, no event for it, later blows ignored.
  fighter->Hit(5.0f);
  // 5 of 50 points add 0.1 to the 0.2 already taken.
  EXPECT_FLOAT_EQ(fighter->injury(), 0.3f);
  // The amount is far more than the 35 points left. The second identical blow shows that a dead
  // unit ignores what follows, so Die() is not called twice.
  fighter->Hit(Damage(100.0f, {1, 0, 0}, 1.0f));
  fighter->Hit(Damage(100.0f, {1, 0, 0}, 1.0f));
  EXPECT_EQ(fighter->deaths, 1);
  EXPECT_EQ(updates, 3);
  // One entry for each of the ten blows, in order: the first hit, the block, four rejected, the
  // negative one, the plain injury, the kill and the blow after it.
  EXPECT_EQ(fighter->results, (std::vector<Result>{Result::Injured, Result::Blocked, Result::Ignored, Result::Ignored,
                                                    Result::Ignored, Result::Ignored, Result::Injured, Result::Injured,
                                                    Result::Killed, Result::Ignored}));
}

TEST_F(CombatTest, AnInactiveUnitIsNotAlive) {
  TestUnit& unit = MakeUnit();
  EXPECT_TRUE(unit.alive());
  unit.SetActive(false);
  EXPECT_FALSE(unit.alive());
  // Being inactive does not touch health: alive() needs an active unit as well as health above
  // zero.
  EXPECT_EQ(unit.healthRate(), 1.0f);
}

TEST_F(CombatTest, DieReleasesFirstThenRaisesOnDiedOncePerCall) {
  TestUnit& unit = MakeUnit();
  std::vector<std::string> order;
  unit.log = &order;
  auto s = unit.onDied.Subscribe([&](UnitController& sender) {
    EXPECT_EQ(&sender, &unit);
    order.push_back("onDied");
  });
  unit.Die();
  // The order is a promise to subscribers: by the time they hear of the death, the unit has
  // already been released.
  EXPECT_EQ(order, (std::vector<std::string>{"Release", "onDied"}));
}

TEST_F(CombatTest, RemoveRaisesOnRemovedThenDestroysTheNode) {
  TestUnit& unit = MakeUnit();
  // A weak handle, because the node is looked at again after its destruction, when the unit
  // reference can no longer be used.
  Weak<Node> node = &unit.node();
  int removed = 0;
  auto s = unit.onRemoved.Subscribe([&](UnitController&) {
    // The node is not yet marked for destruction while the event runs, so a subscriber can still
    // use it.
    EXPECT_FALSE(node->destroying());
    ++removed;
  });
  unit.Remove();
  EXPECT_EQ(removed, 1);
  // Remove() only asks for the destruction; the end of the frame carries it out.
  runtime().EndOfFrame();
  EXPECT_FALSE(node);
}

TEST_F(CombatTest, TheBaseIgnoresFloatBlowsAndEffects) {
  TestUnit& unit = MakeUnit();
  // TestUnit declares its own Hit for a Damage, which hides the base's float version by name, so
  // the base has to be named here.
  unit.UnitController::Hit(50.0f);
  unit.AddEffect({StatusEffectType::Stun, 1.0f, 0, 0.0f});
  EXPECT_EQ(unit.injury(), 0.0f);
  EXPECT_FALSE(unit.stunned());
  // The flag itself works when set directly; it is AddEffect in the base that does nothing.
  unit.Stun(true);
  EXPECT_TRUE(unit.stunned());
}

TEST_F(CombatTest, DamageConstructorsFillTheDefaults) {
  const glm::vec3 p(1, 2, 3);
  const StatusEffectConfig poison{StatusEffectType::Poison, 3.0f, 3, 1.0f};
  struct Case {
    Damage damage;
    float force;
    StatusEffectType effect;
    bool critical;
  } cases[] = {
      {Damage(5.0f, p, true), 1.0f, StatusEffectType::None, true},
      {Damage(5.0f, p, poison), 1.0f, StatusEffectType::Poison, false},
      {Damage(5.0f, p, 2.5f), 2.5f, StatusEffectType::None, false},
      {Damage(5.0f, p, 3.0f, poison, true), 3.0f, StatusEffectType::Poison, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.damage.value, 5.0f);
    EXPECT_EQ(c.damage.point, p);
    EXPECT_EQ(c.damage.force, c.force);
    EXPECT_EQ(c.damage.effect.type, c.effect);
    EXPECT_EQ(c.damage.critical, c.critical);
  }
}

TEST_F(CombatTest, StatusEffectConfigSpreadsItsTotalAndRejectsTicklessTicks) {
  const StatusEffectConfig poison{StatusEffectType::Poison, 3.0f, 4, 0.0f};
  // The total is shared out over the ticks: 10 over 4 gives 2.5 each, and the count stays 4.
  EXPECT_EQ(poison.Init(10.0f).value, 2.5f);
  EXPECT_EQ(poison.Init(10.0f).count, 4);
  // With no ticks the share is 0 instead of the result of a division by zero.
  EXPECT_EQ((StatusEffectConfig{StatusEffectType::Heal, 3.0f, 0, 0.0f}.Init(10.0f).value), 0.0f);

  // The rules behind the rows: poison and heal need a count above 0, and stun needs a time above
  // 0. A missing field fails just like a zero one. A negative value and an unknown type are
  // refused, while none needs no further fields.
  struct Case {
    const char* json;
    bool ok;
  } cases[] = {
      {R"({"type": "poison", "time": 3, "count": 3})", true},
      {R"({"type": "stun", "time": 1})", true},
      {R"({"type": "poison", "time": 3, "count": 0})", false},
      {R"({"type": "heal", "time": 3})", false},
      {R"({"type": "stun", "time": -1})", false},
      {R"({"type": "stun", "time": 0})", false},  // would end at once (once it stunned for good)
      {R"({"type": "stun"})", false},
      {R"({"type": "none"})", true},
      {R"({"type": "heal", "time": 2, "count": 2, "value": -4})", false},
      {R"({"type": "poison", "time": 2, "count": -2})", false},
      {R"({"type": "sleep"})", false},
  };
  for (const Case& c : cases) {
    JsonErrors errors;
    // The config that was read is dropped; only the collected errors matter here.
    StatusEffectConfig::Read(JsonReader(*json::Parse(c.json), errors, "effect"));
    EXPECT_EQ(errors.ok(), c.ok) << c.json << " " << errors.First();
  }
  JsonErrors errors;
  // The last argument is the path that errors start with, and the field name is added to it, so a
  // message points to the exact place in the content.
  StatusEffectConfig::Read(JsonReader(*json::Parse(R"({"type": "heal", "time": 1, "count": 0})"), errors, "UnitX.json.effect"));
  EXPECT_EQ(errors.First(), "UnitX.json.effect.count: must be above 0 for heal and poison");
}

TEST_F(CombatTest, AttackShapesFollowTheirNode) {
  Node* node = runtime().scene().CreateNode("Attacker");
  node->SetPosition({1, 0, 2});
  node->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // forward = +x

  AttackSurface surface;
  surface.size = {2, 2, 4};
  surface.offset = {0, 1, 1};
  EXPECT_EQ(surface.center(), surface.offset);  // no node: offset is a world position
  surface.transform = node;
  // After the quarter turn, the offset's 1 forward points along +x and its 1 up is unchanged: {1,
  // 0, 2} + {1, 1, 0} = {2, 1, 2}.
  const glm::vec3 center = surface.center();
  EXPECT_NEAR(center.x, 2.0f, 1e-5f);
  EXPECT_NEAR(center.y, 1.0f, 1e-5f);
  EXPECT_NEAR(center.z, 2.0f, 1e-5f);
  EXPECT_EQ(surface.halfExtents(), glm::vec3(1, 1, 2));

  AreaAttack area;
  area.offset = {0, 0, 2};
  EXPECT_EQ(area.point(), glm::vec3(0.0f));  // without a node: the origin, whatever offset holds
  area.transform = node;
  // Two units forward along +x from x = 1.
  EXPECT_NEAR(area.point().x, 3.0f, 1e-5f);
  EXPECT_NEAR(area.direction().x, 1.0f, 1e-5f);
}

TEST_F(CombatTest, AUnitWithSeveralCollidersIsStruckOncePerQuery) {
  PhysicsScene physics(runtime());
  TestUnit& unit = MakeUnit({0, 0, 2});
  unit.node().SetLayer(9);
  auto* body = unit.node().AddComponent<CapsuleCollider>();
  body->center = {0, 0.9f, 0};
  auto* head = unit.node().AddComponent<SphereCollider>();
  head->center = {0, 1.6f, 0};
  // The wall is 1 unit from the query's centre, inside the radius of 2 and on the same layer, so
  // only its lack of a Hittable keeps it out of the result.
  Node* wall = runtime().scene().CreateNode("Wall");  // a collider without a Hittable
  wall->SetLayer(9);
  wall->SetPosition({0, 1, 3});
  wall->AddComponent<BoxCollider>();
  // Must come after the nodes are placed and before the query, so that the physics scene sees the
  // colliders where they now stand.
  physics.SyncTransforms();

  AreaAttack area;
  // With the attacker at the origin, the sphere is centred on {0, 1, 2}. It reaches both the body
  // and the head of the unit, so a query that did not merge them would return the unit twice.
  area.offset = {0, 1, 2};
  area.radius = 2.0f;
  area.transform = runtime().scene().CreateNode("Attacker");
  const auto targets = Strike::InSphere(physics, area, LayerBit(9));
  ASSERT_EQ(targets.size(), 1u);
  // The list holds Hittable pointers, so the unit is converted to the same base before the
  // addresses are compared.
  EXPECT_EQ(targets[0], static_cast<Hittable*>(&unit));
  EXPECT_TRUE(Strike::InSphere(physics, area, LayerBit(8)).empty());  // another layer
}

TEST_F(CombatTest, InstantiateGivesTheCopyTheTemplateNameAndChecksItsType) {
  // The type must be registered first, because the template names its component by this string.
  registry_.Register<TestUnit>("TestUnit");
  WriteContent("templates/Goblin.json", R"({"name": "Goblin", "components": [{"type": "TestUnit"}]})");
  WriteContent("templates/Rock.json", R"({"name": "Rock"})");
  Node* goblin = runtime().Instantiate("Goblin");
  // The copy is made from the template, not from this node's current state, and is placed by the
  // arguments. The quaternion is the identity, with w first.
  TestUnit* copy = goblin->GetComponent<TestUnit>()->Instantiate<TestUnit>({1, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->node().name(), "Goblin");
  EXPECT_EQ(copy->position(), glm::vec3(1, 0, 0));

  LogCapture log;
  Node* rock = runtime().Instantiate("Rock");
  // The component is added to this one node only; the Rock template has none. A copy made from the
  // template therefore has no TestUnit, and the call must return null and log it.
  TestUnit& impostor = *rock->AddComponent<TestUnit>();
  EXPECT_EQ(impostor.Instantiate<TestUnit>({0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace
}  // namespace lf
