// The units' content check: the shipped templates are clean, and configurations that would divide
// by zero or never end are reported with their file and field.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RegisterComponents.h"
#include "dev/arena/ArenaController.h"
#include "platform/log/Log.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "presentation/effects/HitEffect.h"
#include "support/TestSupport.h"
#include "units/registration/UnitComponents.h"

namespace lf {
namespace {

// Runs ValidateUnitTemplates over the shipped content and over small broken templates written for
// the purpose. Both tests first fill a registry here with the game, unit, effect and arena
// components, so that the types named in the templates are known. The check returns its findings
// as text, and an empty list means that nothing is wrong.
void RegisterAll(ComponentRegistry& registry) {
  RegisterGameComponents(registry);
  RegisterUnitComponents(registry);
  RegisterEffectComponents(registry);
  RegisterArenaComponents(registry);
}

TEST(UnitContentTest, TheShippedUnitTemplatesAreClean) {
  ComponentRegistry registry;
  RegisterAll(registry);
  Resources resources(test::ContentDir());
  LogCapture log;
  const auto problems = ValidateUnitTemplates(resources, registry);
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(UnitContentTest, TicklessEffectsZeroHealthAndStandingProjectilesAreErrors) {
  test::RuntimeFixture fixture;
  RegisterAll(fixture.registry_);
  fixture.WriteContent("templates/UnitBadZone.json", R"({"name": "UnitBadZone", "components": [
    {"type": "StatusAreaEffect", "effect": {"type": "heal", "time": 3, "count": 0}}]})");
  fixture.WriteContent("templates/UnitBadFighter.json", R"({"name": "UnitBadFighter", "components": [
    {"type": "ArenaUnitController", "health": 0, "attack": "sword"}]})");
  fixture.WriteContent("templates/UnitBadGrenade.json", R"({"name": "UnitBadGrenade", "components": [
    {"type": "Grenade", "speed": 0}]})");
  // Holds the same zero speed as UnitBadGrenade, but its name does not begin with Unit. It must
  // not add a fourth problem.
  fixture.WriteContent("templates/Other.json", R"({"name": "Other", "components": [{"type": "Grenade", "speed": 0}]})");
  LogCapture log;
  const auto problems = ValidateUnitTemplates(fixture.resources_, fixture.registry_);
  const auto has = [&](const std::string& part) {
    // Looks for a fragment in any of the problems, so neither their order nor the rest of the
    // wording matters.
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
  };
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_TRUE(has("UnitBadZone.json")) << problems.front();
  EXPECT_TRUE(has("effect.count: must be above 0 for heal and poison"));
  EXPECT_TRUE(has("health: must be above 0"));
  EXPECT_TRUE(has("speed: must be above 0"));
  EXPECT_FALSE(has("Other.json"));  // not a units file
}

}  // namespace
}  // namespace lf
