/*
 * Covers how a floor's scenario entries become configurations per room type, and how a scenario
 * raises its events. The first test sends three entries through a table of kinds and reads the
 * results back by index and by room type. The second gets a scenario from a configuration,
 * initialises it, subscribes to it and then drives it by hand, so that the events and their order
 * can be compared as one list of strings.
 */
#include <gtest/gtest.h>

#include "level/rooms/Room.h"
#include "level/rooms/RoomTestRuntime.h"
#include "scenarios/base/RoomScenario.h"
#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {
namespace {

// Public wrappers around the inherited hooks, so a test can raise the events without any gameplay
// behind them.
class FinishingScenario : public RoomScenario {
 public:
  void Finish() { OnFinished(); }
  void Start() { OnStarted(); }
  void Progress(float value) { OnUpdated(value); }
};

class WavesConfig : public RoomScenarioConfig {
 public:
  int waves = 0;
  Room::Type type() const override { return Room::Type::Waves; }
  RoomScenario* CreateScenario(Room& room) const override { return room.node().AddComponent<FinishingScenario>(); }
};

TEST(RoomScenarioConfigs, FloorEntriesBecomeConfigurationsByKindOrByType) {
  DungeonLevelConfig level;
  // The first entry names no kind and the third names one missing from the table below. The first
  // error reported is for index 2, so leaving the kind out is accepted.
  level.scenarios = {{RoomTemplateType::Universal, Json::parse(R"({"type": 0})")},
                     {RoomTemplateType::Waves, Json::parse(R"({"type": 1, "kind": "waves", "waves": 3, "normalClip": "Calm"})")},
                     {RoomTemplateType::Boss, Json::parse(R"({"type": 2, "kind": "duel"})")}};
  RoomScenarioConfigs::Kinds kinds;
  kinds["waves"] = [](const JsonReader& entry) {
    auto config = std::make_unique<WavesConfig>();
    config->waves = entry.Int("waves");
    return config;
  };
  JsonErrors errors;
  const RoomScenarioConfigs configs = RoomScenarioConfigs::FromLevel(level, kinds, errors, "Levels/Level2.json");
  ASSERT_EQ(configs.size(), 3u);
  EXPECT_EQ(errors.First(), "Levels/Level2.json.scenarios[2].kind: no scenario kind \"duel\"");
  EXPECT_EQ(configs.At(0)->type(), Room::Type::Universal);
  const auto* waves = dynamic_cast<const WavesConfig*>(configs.GetByType(Room::Type::Waves));
  ASSERT_NE(waves, nullptr);
  EXPECT_EQ(waves->waves, 3);
  EXPECT_EQ(waves->normalClip, "Calm");
  EXPECT_EQ(configs.At(2)->type(), Room::Type::Boss) << "an unknown kind keeps its type with the base scenario";
  EXPECT_EQ(configs.GetIndexByType(Room::Type::Exit), -1);
  EXPECT_EQ(configs.At(3), nullptr);
  EXPECT_EQ(configs.At(-1), nullptr);
}

TEST(RoomScenario, RaisesItsEventsAndMarksItselfCompletedFirst) {
  test::RoomTestRuntime runtime;
  Room* room = runtime.scene().CreateNode("Room")->AddComponent<Room>();
  EXPECT_EQ(RoomScenarioConfig().CreateScenario(*room), nullptr) << "the base configuration makes none";
  WavesConfig config;
  auto* scenario = static_cast<FinishingScenario*>(config.CreateScenario(*room));
  scenario->Init(*room, config);
  EXPECT_EQ(scenario->room(), room);
  EXPECT_TRUE(scenario->isTeleportAvailable());
  std::vector<std::string> seen;
  Subscription a = scenario->onStarted.Subscribe([&](RoomScenario&) { seen.push_back("started"); });
  Subscription b = scenario->onUpdated.Subscribe([&](RoomScenario&, float p) { seen.push_back(std::to_string(p)); });
  Subscription c = scenario->onFinished.Subscribe([&](RoomScenario& s) {
    // The flag is read inside the callback, so completion must be set before the event is raised;
    // set afterwards, this would record plain "finished".
    seen.push_back(static_cast<FinishingScenario&>(s).completed() ? "finished completed" : "finished");
  });
  scenario->Start();
  scenario->Progress(0.5f);
  scenario->Finish();
  EXPECT_EQ(seen, (std::vector<std::string>{"started", "0.500000", "finished completed"}));
}

}  // namespace
}  // namespace lf
