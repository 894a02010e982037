// The pedlar's horn: the trader comes to a free spot beside the hero, in a dungeon room or in the
// town, as often as the horn is blown, and nobody comes where there is no free ground.
#include <gtest/gtest.h>

#include <vector>

#include "hero/controller/HeroController.h"
#include "npcs/CitizenController.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "supplies/RemoteNpc.h"
#include "supplies/SupplyFixture.h"

namespace lf::test {
namespace {

constexpr const char* HORN = "ItemHornTrader";

class RemoteNpcTest : public SupplyTest {
 protected:
  // The search covers the location's own node tree, so only an NPC parented somewhere under the
  // place is counted.
  std::vector<CitizenController*> Callers(const Location& location) {
    std::vector<CitizenController*> found;
    location.node().GetComponentsInChildren(found);
    return found;
  }
};

TEST_F(RemoteNpcTest, TheHornCallsTheTraderBesideTheHeroAgainAndAgain) {
  Room& room = EnterRoom();
  const int cell = Give(HORN);
  EXPECT_FALSE(Use(cell)) << "nothing to close the screen for";
  EXPECT_FALSE(Use(cell));
  EXPECT_TRUE(Holds(cell, HORN)) << "never used up";
  const std::vector<CitizenController*> traders = Callers(room);
  ASSERT_EQ(traders.size(), 2u);
  for (CitizenController* trader : traders) {
    EXPECT_EQ(trader->node().name(), "CitizenPedlar");
    EXPECT_EQ(trader->location(), &room) << "initialised with the hero's location";
    EXPECT_EQ(trader->node().parent(), &room.node()) << "goes with the room";
    EXPECT_TRUE(trader->interactable()) << "the hero can talk to her";
    // The trader is placed off the hero's position, so both limits are measured from there. The
    // lower one allows 0.001 for float rounding, and the upper one lets the spot lie up to one
    // grid step past the outer radius.
    const float distance = glm::distance(trader->position(), hero_->position());
    EXPECT_GE(distance, RemoteNpc::INNER_RADIUS - 1e-3f);
    EXPECT_LT(distance, RemoteNpc::OUTER_RADIUS + RemoteNpc::GRID_STEP);
  }
  Wait(1.0f);
  EXPECT_EQ(Callers(room).size(), 2u) << "they stay";
}

TEST_F(RemoteNpcTest, TheHornWorksInTheTownToo) {
  Location& town = EnterTown();
  Use(Give(HORN));
  ASSERT_EQ(Callers(town).size(), 1u);
  EXPECT_EQ(Callers(town).front()->location(), &town);
}

TEST_F(RemoteNpcTest, WithoutFreeGroundNobodyComes) {
  // With false no floor slab is created, so the room has no NavMeshSource of the fixture's to
  // stand an NPC on.
  Room& room = EnterRoom(false);
  LogCapture log;
  const int cell = Give(HORN);
  EXPECT_FALSE(Use(cell));
  EXPECT_TRUE(log.Contains("No spot for npc!"));
  EXPECT_TRUE(Callers(room).empty());
  EXPECT_TRUE(Holds(cell, HORN));
}

TEST_F(RemoteNpcTest, ATemplateThatIsNoTownspersonIsRefused) {
  EnterRoom();
  LogCapture log;
  // This goes straight to Call, past the backpack and the catalogue, to choose the template
  // freely. CoinPile exists but carries no NpcController, so the call ends in null and a log line.
  EXPECT_EQ(RemoteNpc::Call(*hero_, "CoinPile"), nullptr);
  EXPECT_TRUE(Logged(log, "no NpcController"));
  EXPECT_TRUE(Callers(*room_).empty());
}

}  // namespace
}  // namespace lf::test
