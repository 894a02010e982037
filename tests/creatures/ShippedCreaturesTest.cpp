// Every creature of the game's content spawns in a room, aggroes at the hero and fights for a
// while without a fault, and dies with its loot and experience.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/CreatureFixture.h"
#include "creatures/controller/CreatureBehaviour.h"
#include "creatures/controller/CreatureSpawn.h"
#include "hero/controller/HeroController.h"
#include "platform/json/Json.h"

namespace lf {
namespace {

class ShippedCreaturesTest : public test::CreatureTest {
 protected:
  ShippedCreaturesTest() : CreatureTest(5, true) {}

  // The names of the templates/Creature*.json whose root carries a CreatureController.
  std::vector<std::string> CreatureTemplates() {
    std::vector<std::string> names;
    for (const std::string& path : resources_.List("templates", ".json")) {
      const std::string name = path.substr(std::string("templates/").size());
      if (name.rfind("Creature", 0) != 0) continue;
      const Json* json = resources_.LoadJson(path);
      if (!json || !json->contains("components")) continue;
      for (const Json& component : (*json)["components"]) {
        if (component.value("type", "") == "CreatureController") names.push_back(name);
      }
    }
    return names;
  }
};

TEST_F(ShippedCreaturesTest, EveryCreatureFightsTheHeroAndDies) {
  const std::vector<std::string> names = CreatureTemplates();
  if (names.empty()) GTEST_SKIP() << "no creature templates in the content yet";
  for (const std::string& name : names) {
    PlaceHero({0.0f, 0.0f, 3.0f});
    CreatureController* creature = Spawn(name, {0.0f, 0.0f, -2.0f});
    ASSERT_NE(creature, nullptr) << name;
    Weak<CreatureController> handle = creature;
    if (CreatureBehaviour* behaviour = creature->behaviour.Get()) behaviour->Aggro(hero_);
    Run(180);  // three seconds of fighting
    ASSERT_TRUE(handle) << name;
    EXPECT_TRUE(creature->alive()) << name;
    const int exp = heroData_.exp;
    bool died = false;
    auto s = creature->onDied.Subscribe([&](UnitController&) { died = true; });
    for (int i = 0; i < 200 && creature->alive(); ++i) creature->Hit(Damage(creature->health(), creature->position(), 0.0f));
    EXPECT_TRUE(died) << name;
    EXPECT_EQ(heroData_.exp - exp, std::max(creature->config().exp, 0)) << name;
    Run(240);  // the corpse goes
    // The hero may have been struck down by now; it comes back for the next creature.
    if (!hero_->alive()) hero_->SetHealthRate(1.0f);
  }
  EXPECT_GT(target().blows.size(), names.size() / 2);  // most of them reached the hero
}

}  // namespace
}  // namespace lf
