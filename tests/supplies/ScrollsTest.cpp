// The town portal and room teleport scrolls: where they work, the line the hero says where they
// don't (and the scroll kept), the flash that hides the hero and then carries him off, the save
// record of a move to town, the target room drawn among unvisited ones first, a boss room during
// and after its fight, and a hero who dies in the flash staying where he fell.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/localization/Localizator.h"
#include "creatures/controller/CreatureController.h"
#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "items/catalogue/ItemConfig.h"
#include "level/elements/Lever.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Node.h"
#include "scenarios/base/RoomScenario.h"
#include "scenarios/boss/BossRoomScenario.h"
#include "scenarios/boss/BossScenarioStage.h"
#include "supplies/PortalScroll.h"
#include "supplies/RoomTeleportScroll.h"
#include "supplies/Supply.h"
#include "supplies/SupplyFixture.h"

namespace lf::test {
namespace {

constexpr const char* PORTAL = "ItemScrollPortal";
constexpr const char* PASSAGE = "ItemScrollRoom";

class ScrollTest : public SupplyTest {
 protected:
  // The hero's line `index` of the scroll, in the current language.
  std::string Line(const char* scroll, std::size_t index) {
    // An empty tag would be a missing phrase in the catalogue. It is reported here by scroll and
    // index, since a comparison of texts alone would not show the cause.
    const std::string tag = Supply::Phrase(Item(scroll), index);
    EXPECT_FALSE(tag.empty()) << scroll << " has line " << index;
    return Localizator::GetTextByTag(runtime_.runtime(), tag);
  }
  // A creature of the room, alive: a fight is going on.
  void AddCreature() {
    Node* node = runtime_.runtime().Instantiate("CreatureCaveRat", {3.0f, 0.0f, 3.0f});
    ASSERT_NE(node, nullptr);
    // The creature must be registered with the room as well as instantiated. room_ is set by
    // EnterRoom, so this works only after it.
    room_->AddCreature(*node->GetComponent<CreatureController>());
  }
  // An exit room's scenario, which writes its items into the record when released.
  void ConfigureExitRoom() { Configure(Room::Type::Exit, R"({"kind": "exit", "normalClip": "Calm", "items": []})"); }
  bool heroVisible() const { return hero_->view()->visible(); }
};

TEST_F(ScrollTest, APortalScrollOutsideTheDungeonIsKeptAndTheHeroSaysLineOne) {
  EnterTown();
  const int cell = Give(PORTAL);
  EXPECT_TRUE(Use(cell)) << "the inventory screen closes, so the line is seen";
  EXPECT_TRUE(Holds(cell, PORTAL));
  // Comparing the whole vector also proves that the hero spoke exactly once.
  EXPECT_EQ(said, std::vector<std::string>{Line(PORTAL, PortalScroll::NOT_IN_DUNGEON_LINE)});
  EXPECT_EQ(said.front(), "It only works down in the dungeon.");
  // The same 1.5 seconds carry the hero off in the successful case (0.5 plus 1.0), so an unwanted
  // teleport would have shown by now.
  Wait(1.5f);
  EXPECT_TRUE(heroVisible());
  EXPECT_EQ(heroData_.location.level, 2) << "nothing carries him anywhere";
  EXPECT_FALSE(heroData_.location.transition);
}

TEST_F(ScrollTest, APortalScrollInARoomWithAFightGoingOnIsKeptAndTheHeroSaysLineZero) {
  EnterRoom();
  AddCreature();
  const int cell = Give(PORTAL);
  EXPECT_TRUE(Use(cell));
  EXPECT_TRUE(Holds(cell, PORTAL));
  EXPECT_EQ(said, std::vector<std::string>{Line(PORTAL, PortalScroll::FORBIDDEN_LINE)});
  Wait(1.5f);
  EXPECT_TRUE(heroVisible());
  EXPECT_EQ(runtime_.runtime().activeSceneName(), runtime_.scene().name());
  EXPECT_FALSE(heroData_.location.transition);
}

TEST_F(ScrollTest, APortalScrollInAPlainRoomFlashesThenCarriesTheHeroToTown) {
  // The scenario has to be configured first, because EnterRoom hands the configs to the room's
  // Init.
  ConfigureExitRoom();
  EnterRoom();
  // The hero leaves the centre, so the return point saved below cannot match by being the zero
  // vector.
  hero_->Relocate(glm::vec3(1.5f, 0.0f, -2.0f), glm::quat(1, 0, 0, 0));
  const glm::vec3 spot = hero_->position();
  // The record's id changes from 0 to 5 after the room is entered. A saved location that was
  // merely left at zero would then fail the check.
  const int roomId = record_->id = 5;
  // The weak handle turns false when the room is destroyed with its scene, whereas the plain room_
  // pointer could not tell.
  Weak<Room> room(room_);
  const std::string scene = runtime_.runtime().activeSceneName();

  const int cell = Give(PORTAL);
  EXPECT_TRUE(Use(cell));
  EXPECT_FALSE(Holds(cell, PORTAL)) << "used up";
  EXPECT_TRUE(said.empty());
  // Half a second is 25 frames of 1/50 s: late enough for the flash to have hidden the hero, early
  // enough that he has not been moved.
  Wait(0.5f);
  ASSERT_TRUE(room);
  EXPECT_FALSE(heroVisible()) << "the flash opened: the hero vanished";
  Node* model = hero_->node().Find("Model");
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->activeInHierarchy()) << "his model is not drawn";
  EXPECT_EQ(heroData_.location.level, 2) << "not yet carried off";

  Wait(1.0f);
  EXPECT_EQ(runtime_.runtime().activeSceneName(), "Town");
  EXPECT_FALSE(room) << "the room went";
  EXPECT_EQ(heroData_.location.level, Data::Hero::Location::TOWN);
  ASSERT_TRUE(heroData_.location.transition);
  EXPECT_EQ(heroData_.location.transition->level, 2) << "the floor he left";
  ASSERT_TRUE(heroData_.location.transition->teleport);
  EXPECT_EQ(heroData_.location.transition->teleport->location, roomId);
  EXPECT_NEAR(glm::distance(heroData_.location.transition->teleport->point, spot), 0.0f, 1e-4f);
  ASSERT_TRUE(record_->cache);
  EXPECT_FALSE(record_->cache->data.empty()) << "the room's scenario wrote its state";
  hero_ = nullptr;  // gone with the dungeon scene
}

TEST_F(ScrollTest, AHeroWhoDiesInTheFlashIsNotCarriedOff) {
  EnterRoom();
  Use(Give(PORTAL));
  Wait(0.5f);
  // The blow lands between the hero's vanishing and his departure, the only stretch in which death
  // can still cancel the move.
  hero_->Hit(10000.0f);
  ASSERT_FALSE(hero_->alive());
  Wait(1.0f);
  EXPECT_NE(runtime_.runtime().activeSceneName(), "Town");
  EXPECT_EQ(heroData_.location.level, 2);
  EXPECT_FALSE(heroData_.location.transition);
}

TEST_F(ScrollTest, AScrollWithoutItsFlashCarriesTheHeroAtOnce) {
  EnterRoom();
  // This is a copy, so the broken effect name does not reach the shared catalogue.
  ItemConfig scroll = Item(PORTAL);
  scroll.supply.teleportEffect = "NoSuchFlash";
  LogCapture log;
  EXPECT_TRUE(Supply(scroll).Use(*hero_));
  EXPECT_TRUE(Logged(log, "NoSuchFlash"));
  EXPECT_EQ(heroData_.location.level, Data::Hero::Location::TOWN);
  // The location record changes at once, but the scene switch is only pending until the frame
  // ends. EndOfFrame then carries it out, and hero_ is cleared because the hero went with the old
  // scene.
  EXPECT_EQ(runtime_.runtime().pendingScene(), std::optional<std::string>("Town"));
  runtime_.runtime().EndOfFrame();
  hero_ = nullptr;
}

class BossRoomScrollTest : public ScrollTest {
 protected:
  // Spots and scenario are set in the constructor, so they are in place before a test body calls
  // EnterRoom.
  BossRoomScrollTest() {
    spots = {{SpawnSpot::Type::Boss, {0, 0, -3}}, {SpawnSpot::Type::Chest, {4, 0, -4}}};
    Configure(Room::Type::Boss, R"({"kind": "boss", "normalClip": "Calm", "actionClip": "ThemeBoss",
      "closeClip": "BossAppear", "openClip": "BossDefeated", "item": "ChestIron", "boss": "CreatureRatKing"})");
  }
  // The cast is unchecked: it holds only once EnterRoom has run with the boss entry configured
  // above.
  BossRoomScenario& boss() { return *static_cast<BossRoomScenario*>(room_->scenario()); }
};

TEST_F(BossRoomScrollTest, ScrollsAreHeldBackWhileTheBossLivesAndWorkOnceItFalls) {
  // The first record, id 0, becomes the hero's room. The key room gets id 1 and is the one
  // possible target, which is why the last check expects exactly {1}.
  floor_.AddRoom(Data::Room::Type::Boss, true);
  floor_.AddRoom(Data::Room::Type::Key, false);
  EnterRoom();
  const int portal = Give(PORTAL);
  const int passage = Give(PASSAGE);
  EXPECT_TRUE(IsTeleportAvailable(*room_)) << "before the fight";

  // Pulling the lever starts the fight; until then there is no boss and teleporting is allowed.
  Lever* lever = boss().scenarioStage()->lever.Get();
  ASSERT_NE(lever, nullptr);
  lever->Interact(hero_->node());
  Wait(1.0f);
  ASSERT_NE(boss().boss(), nullptr) << "the fight runs";
  EXPECT_TRUE(Use(portal));
  EXPECT_TRUE(Use(passage));
  EXPECT_TRUE(Holds(portal, PORTAL));
  EXPECT_TRUE(Holds(passage, PASSAGE));
  EXPECT_EQ(said, (std::vector<std::string>{Line(PORTAL, PortalScroll::FORBIDDEN_LINE),
                                            Line(PASSAGE, RoomTeleportScroll::FORBIDDEN_LINE)}));

  // The scenario completes within this call, as the next line checks without running a frame. The
  // passage scroll, refused a moment ago, is then accepted from the same cell.
  boss().bossCreature()->Die();
  ASSERT_TRUE(room_->scenario()->completed());
  EXPECT_TRUE(Use(passage));
  EXPECT_FALSE(Holds(passage, PASSAGE));
  Wait(1.5f);
  EXPECT_EQ(floor_.teleports, std::vector<int>{1});
}

TEST_F(ScrollTest, ARoomTeleportScrollOutsideTheDungeonSaysLineTwo) {
  EnterTown();
  const int cell = Give(PASSAGE);
  EXPECT_TRUE(Use(cell));
  EXPECT_TRUE(Holds(cell, PASSAGE));
  EXPECT_EQ(said, std::vector<std::string>{Line(PASSAGE, RoomTeleportScroll::NOT_IN_DUNGEON_LINE)});
}

TEST_F(ScrollTest, ARoomTeleportScrollWithNoRoomOfItsTypesSaysLineOne) {
  // Neither record is of a type the scroll looks for, so the search finds nothing even though the
  // boss room is unvisited.
  floor_.AddRoom(Data::Room::Type::Default, true);
  floor_.AddRoom(Data::Room::Type::Boss, false);
  EnterRoom();
  AddCreature();  // "no room" is told before "held back"
  const int cell = Give(PASSAGE);
  EXPECT_TRUE(Use(cell));
  EXPECT_TRUE(Holds(cell, PASSAGE));
  EXPECT_EQ(said, std::vector<std::string>{Line(PASSAGE, RoomTeleportScroll::NO_ROOM_LINE)});
  Wait(1.5f);
  EXPECT_TRUE(floor_.teleports.empty());
}

TEST_F(ScrollTest, ARoomTeleportScrollWithATargetButAFightGoingOnSaysLineZero) {
  floor_.AddRoom(Data::Room::Type::Default, true);
  // Unlike in the test before, a key room exists. The search succeeds, and the fight alone holds
  // the scroll back.
  floor_.AddRoom(Data::Room::Type::Key, false);
  EnterRoom();
  AddCreature();
  const int cell = Give(PASSAGE);
  EXPECT_TRUE(Use(cell));
  EXPECT_TRUE(Holds(cell, PASSAGE));
  EXPECT_EQ(said, std::vector<std::string>{Line(PASSAGE, RoomTeleportScroll::FORBIDDEN_LINE)});
}

// Ids follow the order of the AddRoom calls. Room 1 has a fitting type but was visited, and room 3
// is unvisited but a boss room, so only room 2 remains and the result does not depend on the draw.
TEST_F(ScrollTest, ARoomTeleportScrollCarriesTheHeroToAnUnvisitedRoomOfItsTypes) {
  ConfigureExitRoom();
  floor_.AddRoom(Data::Room::Type::Default, true);  // the hero's room
  floor_.AddRoom(Data::Room::Type::Key, true);
  floor_.AddRoom(Data::Room::Type::Special, false);
  floor_.AddRoom(Data::Room::Type::Boss, false);  // not among the scroll's types
  EnterRoom();
  const int cell = Give(PASSAGE);
  EXPECT_TRUE(Use(cell));
  EXPECT_FALSE(Holds(cell, PASSAGE));
  Wait(0.5f);
  EXPECT_FALSE(heroVisible());
  EXPECT_TRUE(floor_.teleports.empty());
  Wait(1.0f);
  EXPECT_EQ(floor_.teleports, std::vector<int>{2});
  EXPECT_FALSE(floor_.rooms[0].cache->data.empty()) << "the room left wrote its state";
}

// With no unvisited candidate the choice falls back to the visited ones. Room 0 is of type Default
// and stays out, so the draw may give 1 or 2.
TEST_F(ScrollTest, WhenEveryRoomOfItsTypesWasVisitedTheScrollStillCarriesTheHeroToOne) {
  floor_.AddRoom(Data::Room::Type::Default, true);
  floor_.AddRoom(Data::Room::Type::Key, true);
  floor_.AddRoom(Data::Room::Type::Special, true);
  EnterRoom();
  EXPECT_TRUE(Use(Give(PASSAGE)));
  Wait(1.5f);
  ASSERT_EQ(floor_.teleports.size(), 1u);
  EXPECT_TRUE(floor_.teleports[0] == 1 || floor_.teleports[0] == 2);
}

TEST(RoomTeleportTarget, IsDrawnUniformlyAmongUnvisitedRoomsElseAmongAllIncludingTheHerosOwn) {
  TestFloor floor;
  floor.rooms.reserve(8);
  floor.AddRoom(Data::Room::Type::Key, true);  // where the hero stands
  floor.AddRoom(Data::Room::Type::Key, true);
  floor.AddRoom(Data::Room::Type::Special, false);
  floor.AddRoom(Data::Room::Type::Special, false);
  floor.AddRoom(Data::Room::Type::Boss, false);
  const std::vector<Data::Room::Type> types{Data::Room::Type::Key, Data::Room::Type::Special};
  Random random(3);
  std::map<int, int> picks;
  // Two rooms share 400 draws, about 200 each. The limit of 150 lies five standard deviations (10
  // each) below that, and the fixed seed makes the counts repeatable.
  for (int i = 0; i < 400; ++i) ++picks[RoomTeleportScroll::FindRoomToTeleport(floor, types, random)->id];
  // The size is checked before picks is indexed, because operator[] on a map would insert the
  // missing ids and hide the difference.
  EXPECT_EQ(picks.size(), 2u) << "only the unvisited ones";
  EXPECT_GT(picks[2], 150);
  EXPECT_GT(picks[3], 150);

  // Marking both special rooms visited leaves no unvisited candidate: the boss room is unvisited
  // but not among the types.
  floor.rooms[2].visited = floor.rooms[3].visited = true;
  picks.clear();
  for (int i = 0; i < 400; ++i) ++picks[RoomTeleportScroll::FindRoomToTeleport(floor, types, random)->id];
  EXPECT_EQ(picks.size(), 4u) << "all four, the hero's own room too";
  // Four rooms now share the 400 draws, about 100 each, so 60 leaves ample room for chance.
  for (int id : {0, 1, 2, 3}) EXPECT_GT(picks[id], 60) << id;

  const std::vector<Data::Room::Type> none{Data::Room::Type::Exit};
  // The generator's state is saved before the call. If the search had drawn a number, the next
  // value of random would differ from that of the copy.
  const Random before = random;
  EXPECT_EQ(RoomTeleportScroll::FindRoomToTeleport(floor, none, random), nullptr);
  Random copy = before;
  EXPECT_EQ(random.Value(), copy.Value()) << "nothing is drawn when there is nothing to choose";
}

}  // namespace
}  // namespace lf::test
