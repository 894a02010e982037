// The enemy catalogue, the balance table and the creature content checks of `validate`.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "creatures/CreatureFixture.h"
#include "creatures/controller/EnemyConfig.h"
#include "creatures/registration/CreatureComponents.h"
#include "platform/scene/Template.h"

namespace lf {
namespace {

// Checks the creature data from the raw JSON up to the built creature: the enemy catalogue, the
// balance table laid over it, the validator's report and the errors of the template builder.
// Errors are collected with the path of their field and do not stop the reading, so the tests
// search the collected lines for a part of the text. The validator tests write their templates
// first, then call Validate and narrow the lines to one file. ReadCatalogue gives the reader the
// file name with which its error paths begin, and its parsed JSON lasts only for the call.
EnemiesConfig ReadCatalogue(const std::string& text, JsonErrors& errors) {
  const Json json = Json::parse(text);
  return EnemiesConfig::Read(JsonReader(json, errors, "creatures/Enemies.json"));
}

// Looks for a part and not the whole line, so a test can name just the field, or the field
// together with its message.
bool HasLine(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Joins the lines for failure messages, so that a missing line is shown beside those that did
// come.
std::string Lines(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& line : lines) out << line << "\n";
  return out.str();
}

TEST(EnemiesConfigTest, ReadsRecordsAndNamesTheFieldOfEveryError) {
  JsonErrors errors;
  // The first record is sound and fills every field checked below. The second has no health. The
  // third has three faults at once: an id already used, floors in the wrong order and an unknown
  // look.
  const EnemiesConfig config = ReadCatalogue(R"({"items": [
      {"id": "Bat", "health": 18, "speed": 4.5, "damage": 3, "exp": 6, "floors": [1, 5], "look": "caves",
       "loot": {"range": 1, "count": 1, "chance": 0.25, "items": [{"item": "Coins", "weight": 3}]}},
      {"id": "Rock", "health": 0},
      {"id": "Bat", "health": 5, "floors": [4, 2], "look": "swamp"}],
    "creaturesConfigData": "creatures/Balance"})", errors);
  // Faulty records stay in the list, so the index in an error path is also the position of the
  // record in the file.
  ASSERT_EQ(config.items.size(), 3u);
  const EnemyConfig* bat = config.GetItem("Bat");
  ASSERT_NE(bat, nullptr);
  // Both records are called Bat: 18 is the health of the first, 5 that of the second.
  EXPECT_FLOAT_EQ(bat->health, 18.0f);  // the first of that id
  // The pair [1, 5] is read as the first and the last floor.
  EXPECT_EQ(bat->firstFloor, 1);
  EXPECT_EQ(bat->lastFloor, 5);
  EXPECT_FLOAT_EQ(bat->loot.chance, 0.25f);
  EXPECT_EQ(config.GetItem("bat"), nullptr);  // ordinal comparison
  EXPECT_EQ(config.creaturesConfigData, "creatures/Balance");
  std::vector<std::string> lines;
  // ToString puts the path before the message, so one search can check both.
  for (const JsonError& error : errors.all()) lines.push_back(error.ToString());
  EXPECT_TRUE(HasLine(lines, "creatures/Enemies.json.items[1].health: must be above 0")) << Lines(lines);
  EXPECT_TRUE(HasLine(lines, "items[2].floors")) << Lines(lines);
  EXPECT_TRUE(HasLine(lines, "items[2].look")) << Lines(lines);
  EXPECT_TRUE(HasLine(lines, "\"Bat\" given twice")) << Lines(lines);
}

TEST(EnemiesConfigTest, SetupAppliesTheBalanceTableByIdAndTheTableRoundTrips) {
  JsonErrors errors;
  // The records leave out floors and look, and Bat's loot gives only a chance. The check below
  // shows that these fields may be missing without an error.
  EnemiesConfig config = ReadCatalogue(R"({"items": [
      {"id": "Bat", "health": 18, "speed": 4.5, "damage": 3, "exp": 6, "loot": {"chance": 0.25}},
      {"id": "Rat", "health": 10, "speed": 3, "damage": 2, "exp": 1}]})", errors);
  ASSERT_TRUE(errors.ok()) << errors.First();
  // The table is in another order than the catalogue, and its first entry is unknown there.
  // Matched by position, Bat would get the ghost's health of 1 and Rat would get 30; matched by
  // id, Bat gets 30 and the ghost is passed over.
  const EnemiesConfig::Config table = EnemiesConfig::Config::Load(
      R"({"elements": [{"id": "Ghost", "hp": 1, "spd": 1, "at": 1, "exp": 1, "drop": 1},
                       {"id": "Bat", "hp": 30, "spd": 5.5, "at": 4, "exp": 9, "drop": 0.5}]})", errors);
  ASSERT_TRUE(errors.ok()) << errors.First();
  // Changes the records in place, so they are looked up afterwards. Health, speed, damage,
  // experience and the loot's chance all come from the table.
  config.Setup(table);
  const EnemyConfig& bat = *config.GetItem("Bat");
  EXPECT_FLOAT_EQ(bat.health, 30.0f);
  EXPECT_FLOAT_EQ(bat.speed, 5.5f);
  EXPECT_EQ(bat.damage, 4);
  EXPECT_EQ(bat.exp, 9);
  EXPECT_FLOAT_EQ(bat.loot.chance, 0.5f);
  EXPECT_FLOAT_EQ(config.GetItem("Rat")->health, 10.0f);  // absent from the table: unchanged
  // Saves the table and reads it back. The order has to survive as well, since Bat is looked for
  // at index 1 again.
  const EnemiesConfig::Config again = EnemiesConfig::Config::Load(table.Save(), errors);
  ASSERT_EQ(again.elements.size(), 2u);
  EXPECT_EQ(again.elements[1].id, "Bat");
  EXPECT_FLOAT_EQ(again.elements[1].spd, 5.5f);
  EXPECT_FLOAT_EQ(again.elements[1].drop, 0.5f);
}

// Adds the validator and helpers for its report to the creature fixture, whose resources and
// registry it uses.
class CreatureContentTest : public test::CreatureTest {
 protected:
  // Reports on the content as it is at the time of the call, so a test has to write its files
  // first. The name check passed along accepts nothing but TestCoin.
  std::vector<std::string> Validate() {
    return ValidateCreatureContent(resources_, registry_, [](std::string_view name) { return name == "TestCoin"; });
  }
  // Keeps the lines that mention the file, so a test about one template is not disturbed by
  // reports on others.
  std::vector<std::string> Of(const std::vector<std::string>& lines, const std::string& file) {
    std::vector<std::string> matching;
    for (const std::string& line : lines) {
      if (line.find(file) != std::string::npos) matching.push_back(line);
    }
    return matching;
  }
  // Edits a template that WriteCreature has already written, so it has to come after that call.
  // Only the first mention of animators/TestCreature is replaced, and without one
  // std::string::replace throws, as find then returns npos.
  void UseAnimator(const std::string& name, const std::string& animator) {
    const std::filesystem::path path = content_.path() / "templates" / (name + ".json");
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.replace(text.find("animators/TestCreature"), std::string("animators/TestCreature").size(), animator);
    Write("templates/" + name + ".json", text);
  }
};

constexpr const char* IDLE = R"({"name": "Idle", "components": [{"type": "CreatureIdleAction", "time": {"min": 1, "max": 2}}]})";
constexpr const char* BITE = R"({"name": "Bite", "components": [{"type": "CreatureMeleeAttackAction", "attackType": 0,
    "attackRange": {"min": 1, "max": 2}, "cooldown": {"min": 1, "max": 2}}]})";

TEST_F(CreatureContentTest, AWellMadeCreaturePasses) {
  WriteCreature("CreatureGood", R"({"type": "CreatureDefaultBehaviour", "aggroRange": 5,
      "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Bite"], "cooldown": {"min": 1, "max": 2}})",
      std::string(IDLE) + "," + BITE, R"("config": "TestBeast", "healthBarPrefab": "TestHealthBar")");
  const std::vector<std::string> lines = Validate();
  EXPECT_TRUE(Of(lines, "CreatureGood").empty()) << Lines(lines);
  // The whole report is empty, not just the part on this creature: the fixture's own content gives
  // no lines, which lets a later test ask for exactly one.
  EXPECT_TRUE(lines.empty()) << Lines(lines);
}

TEST_F(CreatureContentTest, ListsWeightsTemplatesAndAnimatorStatesAreChecked) {
  // One template gathers many faults: an empty idle list, a node without an action, weights of 0,
  // two templates that do not exist and an attack type the animator lacks. Each has to be reported
  // on its own, so none may end the check early.
  WriteCreature("CreatureBroken", R"({"type": "CreatureDefaultBehaviour", "aggroRange": 5,
      "idleActions": [], "aggroActions": ["Actions/Lazy", "Actions/Shoot", "Actions/Ghost"], "cooldown": {"min": 1, "max": 2}})",
      R"({"name": "Lazy", "components": [{"type": "CreatureMeleeAttackAction", "weight": 0, "attackType": 2}]},
         {"name": "Shoot", "components": [{"type": "CreatureRangeAttackAction", "weight": 0, "mountPrefab": "NoArrow",
                                           "minAimAngle": 10}]},
         {"name": "Ghost"})",
      R"("config": "TestBeast", "healthBarPrefab": "NoBar")");
  const std::vector<std::string> lines = Of(Validate(), "templates/CreatureBroken.json");
  const std::string all = Lines(lines);
  EXPECT_TRUE(HasLine(lines, "CreatureDefaultBehaviour.idleActions: empty")) << all;
  EXPECT_TRUE(HasLine(lines, "CreatureDefaultBehaviour.aggroActions: no creature action at \"Actions/Ghost\"")) << all;
  // Ghost carries no action at all, so Lazy and Shoot are the only ones whose weights count, and
  // both are 0.
  EXPECT_TRUE(HasLine(lines, "CreatureDefaultBehaviour.aggroActions: every action has weight 0")) << all;
  EXPECT_TRUE(HasLine(lines, "CreatureController.healthBarPrefab: no template NoBar")) << all;
  EXPECT_TRUE(HasLine(lines, "Actions/Shoot CreatureRangeAttackAction.mountPrefab: no template NoArrow")) << all;
  EXPECT_TRUE(HasLine(lines, "Actions/Lazy CreatureMeleeAttackAction.attackType: animators/TestCreature has no transition "
                             "on \"Attack\" into a state tagged \"Attack\" for AttackType 2")) << all;
  // Shoot names no attackType and is taken as type 0, for which the animator has a state. This
  // shows that the check depends on the value and does not report every attack.
  EXPECT_FALSE(HasLine(lines, "Actions/Shoot CreatureRangeAttackAction.attackType")) << all;  // type 0 exists
}

TEST_F(CreatureContentTest, CastEmotionAndLongAttackStatesAreRequiredByWhatUsesThem) {
  // This animator lacks just what the boss needs: it has no Emotion and no LongAttack parameter,
  // and its Cast state can be reached but carries no tag.
  Write("animators/TestPlain.json", R"({
    "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Cast", "type": "trigger"},
                   {"name": "Hit", "type": "trigger"}, {"name": "Die", "type": "trigger"},
                   {"name": "Run", "type": "bool"}, {"name": "Stun", "type": "bool"},
                   {"name": "AttackType", "type": "float"}, {"name": "Speed", "type": "float"}],
    "states": [{"name": "Idle", "duration": 1, "loop": true}, {"name": "Attack", "duration": 0.5, "tags": ["Attack"]},
               {"name": "Cast", "duration": 0.5}],
    "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
                    {"from": "Idle", "to": "Cast", "conditions": [{"parameter": "Cast"}]},
                    {"from": "Attack", "to": "Idle", "exitTime": 1}, {"from": "Cast", "to": "Idle", "exitTime": 1}]})");
  // The staged behaviour itself asks for the Emotion transition, as the boss roars between stages.
  // The other demands come from its two actions.
  WriteCreature("CreaturePlainBoss", R"({"type": "CreatureBossStageBehaviour", "stages": [
      {"speed": 1, "progress": 0, "cooldown": {"min": 1, "max": 1}, "actions": ["Actions/Blink", "Actions/Charge"]}]})",
      R"({"name": "Blink", "components": [{"type": "CreatureStaticRangeAttackAction", "mountPrefab": "TestShot",
                                          "attackType": 3}]},
         {"name": "Charge", "components": [{"type": "CreatureLongMeleeAttackAction"}]})",
      R"("config": "TestBoss")");
  // Has to stand between WriteCreature, which names the usual animator, and Validate, which reads
  // the file.
  UseAnimator("CreaturePlainBoss", "animators/TestPlain");
  const std::vector<std::string> lines = Of(Validate(), "templates/CreaturePlainBoss.json");
  const std::string all = Lines(lines);
  EXPECT_TRUE(HasLine(lines, "CreatureBossStageBehaviour: animators/TestPlain has no transition on \"Emotion\"")) << all;
  // The trigger, the state and the transition for Cast are all there. Only the tag is missing, and
  // that is enough for a report.
  EXPECT_TRUE(HasLine(lines, "Actions/Blink CreatureStaticRangeAttackAction.cast: animators/TestPlain has no transition "
                             "on \"Cast\" into a state tagged \"Cast\"")) << all;
  EXPECT_TRUE(HasLine(lines, "Actions/Blink CreatureStaticRangeAttackAction.appear")) << all;
  // The action asks for attack type 3, but the transition into Attack has no condition on
  // AttackType, so it is taken for any value.
  EXPECT_FALSE(HasLine(lines, "Actions/Blink CreatureStaticRangeAttackAction.attackType")) << all;  // no AttackType test
  EXPECT_TRUE(HasLine(lines, "Actions/Charge CreatureLongMeleeAttackAction.attackType: animators/TestPlain has no "
                             "transition on \"LongAttack\"")) << all;
}

TEST_F(CreatureContentTest, SpecialAndBossActionsReportWhatCannotWork) {
  // Six actions, most with a fault of their own kind: counts of 0, names that lead nowhere, a view
  // that cannot fly and a range without width.
  WriteCreature("CreatureTricky", R"({"type": "CreatureDefaultBehaviour", "aggroRange": 5, "idleActions": ["Actions/Dash"],
      "aggroActions": ["Actions/Dash", "Actions/Brood", "Actions/Mend", "Actions/Flight", "Actions/Ring", "Actions/Blink"],
      "cooldown": {"min": 1, "max": 2}})",
      R"({"name": "Dash", "components": [{"type": "CreatureDashAttackAction", "pointsCount": 0}]},
         {"name": "Brood", "components": [{"type": "CreatureSummonAction", "creatures": ["NoMinion"], "count": 0,
                                           "range": {"min": 1, "max": 3}}]},
         {"name": "Mend", "components": [{"type": "CreatureHealAction", "count": 0, "sound": "NoChant"}]},
         {"name": "Flight", "components": [{"type": "DragonFlyAttackAction", "mountPrefab": "TestShot", "attackType": 7}]},
         {"name": "Ring", "components": [{"type": "ReaperSpecialAttackAction", "missilePrefab": "TestShot",
                                          "effectPrefab": "NoBlast", "missilesCount": 0}]},
         {"name": "Blink", "components": [{"type": "CreatureTeleportAction", "range": {"min": 3, "max": 3}}]})");
  const std::vector<std::string> lines = Of(Validate(), "templates/CreatureTricky.json");
  const std::string all = Lines(lines);
  EXPECT_TRUE(HasLine(lines, "Actions/Dash CreatureDashAttackAction.pointsCount: must be above 0")) << all;
  EXPECT_TRUE(HasLine(lines, "Actions/Brood CreatureSummonAction.count: must be above 0")) << all;
  EXPECT_TRUE(HasLine(lines, "Actions/Brood CreatureSummonAction.creatures: no template NoMinion")) << all;
  EXPECT_TRUE(HasLine(lines, "Actions/Mend CreatureHealAction.count: must be above 0")) << all;
  EXPECT_TRUE(HasLine(lines, "Actions/Mend CreatureHealAction.sound: no sound NoChant")) << all;
  // The transitions of the usual animator test AttackType, and none of them accepts 7. Compare the
  // plain animator above, where the number makes no difference.
  EXPECT_TRUE(HasLine(lines, "Actions/Flight DragonFlyAttackAction.attackType: animators/TestCreature has no transition "
                             "on \"Attack\" into a state tagged \"Attack\" for AttackType 7")) << all;
  // Flying is done by the view, so the dragon's action also puts a demand on another component of
  // the same creature.
  EXPECT_TRUE(HasLine(lines, "Actions/Flight DragonFlyAttackAction.fly: the creature's view is not a DragonView")) << all;
  EXPECT_TRUE(HasLine(lines, "Actions/Ring ReaperSpecialAttackAction.effectPrefab: no template NoBlast")) << all;
  EXPECT_TRUE(HasLine(lines, "Actions/Ring ReaperSpecialAttackAction.missilesCount: must be above 0")) << all;
  // Here min and max are both 3. Equal ends are refused too, not only ends in the wrong order.
  EXPECT_TRUE(HasLine(lines, "Actions/Blink CreatureTeleportAction.range: max must be above min")) << all;
  EXPECT_FALSE(HasLine(lines, "Actions/Blink CreatureTeleportAction.cast")) << all;  // the animator casts
}

TEST_F(CreatureContentTest, TheBalanceTableNamesOnlyKnownEnemies) {
  // Puts a table in place with one enemy the catalogue knows and one it does not. The unknown one
  // is second, hence elements[1] in the report.
  Write("creatures/Balance.json", R"({"elements": [{"id": "TestBeast", "hp": 1, "spd": 1, "at": 1, "exp": 1, "drop": 0.5},
                                                   {"id": "TestGhost", "hp": 1, "spd": 1, "at": 1, "exp": 1, "drop": 0.5}]})");
  const std::vector<std::string> lines = Validate();
  EXPECT_TRUE(HasLine(lines, "creatures/Balance.json.elements[1].id: no enemy \"TestGhost\" in creatures/Enemies.json"))
      << Lines(lines);
  // Exactly one line: the known enemy passes, and nothing else in the content is reported.
  EXPECT_EQ(lines.size(), 1u) << Lines(lines);
}

TEST_F(CreatureContentTest, AnUnknownEnemyIsAnErrorOfTheTemplateBuild) {
  // The template is complete apart from its config, which names an enemy that is not in the
  // catalogue.
  WriteCreature("TestNobody", R"({"type": "CreatureDefaultBehaviour", "idleActions": ["Actions/Idle"],
      "aggroActions": ["Actions/Idle"], "cooldown": {"min": 1, "max": 2}})", IDLE, R"("config": "Nobody")");
  JsonErrors errors;
  TemplateBuilder builder(runtime().scene(), registry_, resources_);
  Node* node = builder.BuildTemplate("TestNobody", nullptr, errors);
  // An error does not stop the build: it is recorded, and the node still comes back.
  ASSERT_NE(node, nullptr);
  EXPECT_NE(errors.First().find("config: no enemy \"Nobody\" in creatures/Enemies.json"), std::string::npos) << errors.First();
  // The creature still works, harmlessly: health 1, no damage.
  auto* creature = node->GetComponent<CreatureController>();
  EXPECT_FLOAT_EQ(creature->health(), 1.0f);
  // The multiplier is 2, so a result of 0 means that the creature's own damage is 0.
  EXPECT_FLOAT_EQ(creature->GetDamage(2.0f), 0.0f);
}

TEST_F(CreatureContentTest, AFieldNoComponentReadsIsAnErrorWithItsPath) {
  // Three misspelt keys sit in three different components: the behaviour, the idle action and the
  // controller. Each component has to notice its own.
  WriteCreature("TestTypo", R"({"type": "CreatureDefaultBehaviour", "idleActions": ["Actions/Idle"], "agroRange": 4,
      "aggroActions": ["Actions/Idle"], "cooldown": {"min": 1, "max": 2}})",
      R"({"name": "Idle", "components": [{"type": "CreatureIdleAction", "tme": {"min": 1, "max": 2}}]})",
      R"("config": "TestBeast", "blokChance": 0.5)");
  JsonErrors errors;
  TemplateBuilder builder(runtime().scene(), registry_, resources_);
  ASSERT_NE(builder.BuildTemplate("TestTypo", nullptr, errors), nullptr);
  std::vector<std::string> lines;
  for (const JsonError& error : errors.all()) lines.push_back(error.ToString());
  EXPECT_TRUE(HasLine(lines, "agroRange: unknown field")) << Lines(lines);
  EXPECT_TRUE(HasLine(lines, "blokChance: unknown field")) << Lines(lines);
  EXPECT_TRUE(HasLine(lines, "tme: unknown field")) << Lines(lines);
  // Exactly three: leaving out the correctly spelt fields is no error in itself, so each
  // misspelling gives a single line.
  EXPECT_EQ(lines.size(), 3u) << Lines(lines);
}

}  // namespace
}  // namespace lf
