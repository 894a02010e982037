// The town's map: framing its plan (pure), when a quest marker shows, and the shipped "Town" scene
// with its plan, the hero's marker, the quest markers and the display's and map screen's maps.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/save/GameResources.h"
#include <glm/geometric.hpp>

#include "hero/controller/HeroController.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/world/WorldItems.h"
#include "level/minimap/TownMap.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "quests/DungeonQuest.h"
#include "quests/QuestBook.h"
#include "support/GameTestRuntime.h"
#include "town/QuestMarker.h"
#include "town/Town.h"
#include "town/TownController.h"
#include "town/TownMiniMapController.h"
#include "ui/framework/UICanvasController.h"
#include "ui/map/UIMapScreen.h"
#include "ui/map/UIMapView.h"
#include "ui/map/UIMiniMap.h"
#include "ui/map/UITownMapView.h"

namespace lf {
namespace {

using Kind = TownMap::Kind;

// A square with a road leaving it to the south and a house inside far away (as the shipped town).
TownMap SmallTown() {
  // Rectangles are given by their smallest and largest corners, with north towards the larger
  // second number. The road ends at -10, where the square begins, so the two are one place. The
  // tavern's inside starts at 66, far from both, and is a place of its own.
  TownMap map;
  map.Add(Kind::Ground, {-10, -10}, {10, 10});   // the square
  map.Add(Kind::Ground, {-3, -30}, {3, -10});    // the road, touching the square's south edge
  map.Add(Kind::Ground, {66, -4}, {74, 4});      // a tavern's inside
  map.Add(Kind::Building, {8, 2}, {14, 8});      // a house standing over the square's east edge
  map.Add(Kind::Door, {4, 4}, {5, 5});
  map.Add(Kind::Door, {69, -4}, {70, -3});
  return map;
}

TEST(TownMapFrame, FramesThePlaceTheHeroIsIn) {
  const TownMap map = SmallTown();
  const float m = TownMap::FRAME_MARGIN;
  struct Case {
    const char* what;
    glm::vec2 at;
    glm::vec2 min;
    glm::vec2 max;
  };
  // The expected frames are the place's outer edges with the margin added on all sides. The square
  // and road span -10 to 10 across and -30 to 10 in depth; the house reaches east to 14 and pushes
  // that edge out. The doorstep at 10.4 lies 0.4 north of the square, so the square is the nearest
  // area.
  const Case cases[] = {
      {"on the square: square, road and the house over its edge", {0, 0}, {-10 - m, -30 - m}, {14 + m, 10 + m}},
      {"on the road: the same place", {0, -25}, {-10 - m, -30 - m}, {14 + m, 10 + m}},
      {"in the tavern: its inside alone", {70, 0}, {66 - m, -4 - m}, {74 + m, 4 + m}},
      {"on a doorstep outside every area: the nearest", {0, 10.4f}, {-10 - m, -30 - m}, {14 + m, 10 + m}},
  };
  for (const Case& c : cases) {
    const TownMap::Rect frame = map.Frame(c.at);
    EXPECT_EQ(frame.min, c.min) << c.what;
    EXPECT_EQ(frame.max, c.max) << c.what;
  }
}

TEST(TownMapFrame, AreasJustApartAreSeparatePlacesAndNoGroundFramesThePoint) {
  TownMap map;
  map.Add(Kind::Ground, {0, 0}, {10, 10});
  // The second area begins exactly JOIN_GAP east of the first one's edge at 10, which tests the
  // limit itself: a gap of that size must already part them.
  map.Add(Kind::Ground, {10 + TownMap::JOIN_GAP, 0}, {20, 10});
  EXPECT_FLOAT_EQ(map.Frame({5, 5}).max.x, 10 + TownMap::FRAME_MARGIN) << "a gap of JOIN_GAP parts them";
  // Joining is passed on from area to area: the two large ones lie as far apart as before and
  // become one place through the strip. The frame's east edge then moves from 10 to 20, plus the
  // margin.
  map.Add(Kind::Ground, {9.9f, 4}, {10.6f, 6});  // a threshold between them joins them
  EXPECT_FLOAT_EQ(map.Frame({5, 5}).max.x, 20 + TownMap::FRAME_MARGIN);

  const TownMap empty;
  // With no ground to frame, the point asked for becomes the centre, with EMPTY_FRAME to each side
  // of it.
  const TownMap::Rect frame = empty.Frame({3, 4});
  EXPECT_EQ(frame.centre(), glm::vec2(3, 4));
  EXPECT_EQ(frame.size(), glm::vec2(2 * TownMap::EMPTY_FRAME)) << "no division by an empty place";
}

TEST(TownMapFrame, FittingKeepsTheAspectAndPutsNorthUp) {
  const TownMap::Rect frame{{-10, -30}, {10, 10}};  // 20 wide, 40 deep
  // The scale is the smaller of the two ratios: 200 / 20 = 10 across and 100 / 40 = 2.5 in depth,
  // so 2.5. The frame's centre is (0, -10), which puts the point (10, 10) 10 east and 20 north of
  // it, at (25, 50) in the view.
  const TownMap::Fit wide = TownMap::FitInto(frame, {200, 100});
  EXPECT_FLOAT_EQ(wide.scale, 2.5f) << "the depth limits a wide view";
  EXPECT_EQ(wide.ToView({0, -10}), glm::vec2(0, 0)) << "the frame's centre is the view's";
  EXPECT_EQ(wide.ToView({10, 10}), glm::vec2(25, 50)) << "north-east is up and right";
  // Here the ratios are 100 / 20 = 5 and 400 / 40 = 10, so the width decides.
  const TownMap::Fit tall = TownMap::FitInto(frame, {100, 400});
  EXPECT_FLOAT_EQ(tall.scale, 5.0f) << "the width limits a tall view";
  // A frame without size still gives a finite scale: 1e5 is what a side of 0.001 would give in a
  // view of 100.
  EXPECT_FLOAT_EQ(TownMap::FitInto({{1, 1}, {1, 1}}, {100, 100}).scale, 1e5f) << "a point frame does not divide by 0";
}

// A save tree of the test's own for the quests.
class QuestMarkerRule : public ::testing::Test {
 protected:
  QuestMarkerRule() {
    data.StartGame(Data::Hero{}, 0, 15);
    // The quests reach the save tree through this function. It captures the fixture's address, so
    // a quest must not be used after its fixture is gone.
    source = [this] { return &data; };
  }
  Data data{1};
  QuestDataSource source;
};

TEST_F(QuestMarkerRule, APlainQuestWaitsFromCompleteUntilRewarded) {
  DungeonQuest quest("QuestCavesHeart", source);
  struct Step {
    const char* what;
    float progress;
    bool finish;
    bool waits;
  };
  // The steps build on each other, as one quest goes through all of them in order. A progress of 0
  // is not set at all, which leaves the first step a quest nobody has touched.
  const Step steps[] = {
      {"never touched", 0.0f, false, false},
      {"in progress", 0.5f, false, false},
      {"complete: the reward waits", 1.0f, false, true},
      {"rewarded: nothing waits any more", 1.0f, true, false},
  };
  for (const Step& step : steps) {
    if (step.progress > 0.0f) quest.SetProgress(step.progress);
    if (step.finish) quest.Finish();
    // No backpack is passed: a plain quest is judged by its own progress and reward.
    EXPECT_EQ(QuestMarker::RewardWaits(quest, nullptr), step.waits) << step.what;
  }
  DungeonQuest early("QuestTempleSeeker", source);
  early.Finish();
  EXPECT_FALSE(QuestMarker::RewardWaits(early, nullptr)) << "rewarded before complete";
}

TEST_F(QuestMarkerRule, ACollectionQuestWaitsForTheItemsTheHeroBrings) {
  CollectionQuest quest("QuestRelics", source);
  // Unlike a plain quest, reaching full progress is not enough here: what counts is the listed
  // items found in the hero's backpack, and with nullptr there is none to search.
  quest.items = {"Amber", "Idol"};
  EXPECT_FALSE(QuestMarker::RewardWaits(quest, nullptr)) << "no hero, nothing brought";
  quest.SetProgress(1.0f);
  EXPECT_FALSE(QuestMarker::RewardWaits(quest, nullptr))
      << "complete without a backpack to look in (the collector finishes it in the same step)";
}

// The shipped town, with a new hero in the square.
class TownMapScene : public ::testing::Test {
 protected:
  // The order matters: the scene needs its first frames before the driver has started, and the
  // hero is reached through the driver. Each ASSERT guards a pointer used later, and a fatal
  // failure in SetUp keeps the test's body from running.
  void SetUp() override {
    ASSERT_TRUE(game.runtime().LoadSceneNow("Town"));
    game.Run(3);
    driver = game.runtime().FindComponent<TownController>();
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->started());
    hero = driver->hero()->GetComponent<HeroController>();
    ASSERT_NE(hero, nullptr);
    map = TownMiniMapController::Find(game.runtime());
    ASSERT_NE(map, nullptr);
  }
  // Finds the marker by the name of the giver it follows, not by its own node's name. The result
  // is nullptr when no marker follows that giver, so tests check it before use.
  QuestMarker* MarkerOver(const std::string& giver) {
    std::vector<QuestMarker*> markers;
    game.scene().FindComponents(markers, true);
    for (QuestMarker* marker : markers) {
      if (marker->follow == giver) return marker;
    }
    return nullptr;
  }
  int Count(Kind kind) const {
    const auto& shapes = map->map().shapes;
    return static_cast<int>(std::count_if(shapes.begin(), shapes.end(), [kind](const TownMap::Shape& s) { return s.kind == kind; }));
  }

  test::GameTestRuntime game;
  // These are not owned: they point into the scene that `game` holds, and SetUp finds them again
  // for each test.
  TownController* driver = nullptr;
  HeroController* hero = nullptr;
  TownMiniMapController* map = nullptr;
};

TEST_F(TownMapScene, ThePlanHoldsTheAreasHousesDoorsAndEntrances) {
  EXPECT_TRUE(map->initialized());
  // Ground, entrances and doors are compared with the town's own lists, so the scene can gain a
  // door without a change here. Buildings have a lower bound instead: 3 + 5 = 8.
  EXPECT_EQ(Count(Kind::Ground), static_cast<int>(driver->town()->locations().size()));
  EXPECT_GE(Count(Kind::Building), 8) << "shop, tavern, forge and five houses";
  EXPECT_EQ(Count(Kind::Entrance), static_cast<int>(driver->town()->entrances().size()));
  EXPECT_EQ(Count(Kind::Door), static_cast<int>(driver->town()->doors().size()));
  EXPECT_EQ(Count(Kind::Portal), 0) << "the return portal is not armed in a new game";
  EXPECT_EQ(map->map().markers.size(), 5u) << "one per quest giver";
  // The wells, carts and stalls of the square are not houses: every building is house-sized.
  for (const TownMap::Shape& shape : map->map().shapes) {
    if (shape.kind == Kind::Building) {
      EXPECT_GE(shape.rect.size().x * shape.rect.size().y, map->buildingMinArea);
    }
  }
}

TEST_F(TownMapScene, TheHerosMarkerMovesWithTheHeroOnTheGround) {
  // Taken by value: a reference would follow the map's point as it moves, and the distance
  // measured below would be 0.
  const glm::vec2 start = map->map().hero;
  EXPECT_EQ(start, TownMap::Flat(hero->position()));
  // The target lies 4 and 3 away on the ground, so 5 in a straight line. The check asks for more
  // than 1, which leaves room for a walk that isn't over after 60 frames.
  hero->MoveTo(hero->position() + glm::vec3(4.0f, 0.0f, 3.0f));
  game.Run(60);
  EXPECT_TRUE(map->map().hasHero);
  EXPECT_GT(glm::length(map->map().hero - start), 1.0f) << "the hero walked";
  // The comparison is exact, so a marker one frame behind a walking hero would fail it.
  EXPECT_EQ(map->map().hero, TownMap::Flat(hero->position())) << "the marker is where the hero is, y dropped";
}

TEST_F(TownMapScene, AQuestMarkerShowsWhileItsRewardWaitsAndFollowsItsGiver) {
  QuestMarker* elder = MarkerOver("Elder");
  QuestMarker* scholar = MarkerOver("Scholar");
  ASSERT_NE(elder, nullptr);
  ASSERT_NE(scholar, nullptr);
  EXPECT_FALSE(elder->shown()) << "a new game has no reward waiting";
  EXPECT_FALSE(scholar->shown());
  Node* giver = game.scene().FindNode("Elder");
  ASSERT_NE(giver, nullptr);
  game.Run(1);
  EXPECT_FLOAT_EQ(elder->position().x, giver->position().x);
  EXPECT_FLOAT_EQ(elder->position().y, giver->position().y + elder->offset.y);

  DungeonQuest* quest = QuestBook::Find(game.runtime())->Get("QuestCavesHeart");
  ASSERT_NE(quest, nullptr);
  // No frame runs between this call and the first check, so the marker has to react to the quest's
  // change itself. The map's markers are checked after one more frame.
  quest->Complete();
  EXPECT_TRUE(elder->shown()) << "completing in town shows it at once";
  // front() on an empty list is undefined, so the test has to stop here if the marker has no sign.
  ASSERT_FALSE(elder->node().children().empty());
  EXPECT_TRUE(elder->node().children().front()->activeSelf()) << "the sign is drawn";
  game.Run(1);
  const auto& markers = map->map().markers;
  // Hidden markers stay in the list with `shown` off, so the flags are counted and not the list's
  // size.
  EXPECT_EQ(std::count_if(markers.begin(), markers.end(), [](const TownMap::Marker& m) { return m.shown; }), 1)
      << "and on the town's map";
  quest->Finish();
  EXPECT_FALSE(elder->shown()) << "handed in: nothing waits";
  EXPECT_FALSE(elder->node().children().front()->activeSelf());

  // A giver who leaves the town takes the marker with them.
  QuestMarker* priestess = MarkerOver("Priestess");
  ASSERT_NE(priestess, nullptr);
  QuestBook::Find(game.runtime())->Get("QuestTempleSeeker")->Complete();
  EXPECT_TRUE(priestess->shown());
  // The marker is read again after its giver is gone, so the test relies on it being a node of its
  // own and not a child of the giver.
  game.scene().FindNode("Priestess")->Destroy();
  game.Run(2);
  EXPECT_FALSE(priestess->shown());

  // A relic picked up: the scholar has coins waiting for it.
  const Data::Item relic{"ItemQuestAmber", 0.0f, true, {}};
  // The item goes into the inventory first and is then reported as picked up; the marker is
  // checked after both calls.
  ASSERT_GE(hero->inventory().AddItem(relic), 0);
  const ItemConfig* config = WorldItems::Find(game.runtime())->catalogue()->FindItemByName(relic.name);
  ASSERT_NE(config, nullptr);
  hero->inventory().PickUp(*config, relic);
  EXPECT_TRUE(scholar->shown()) << "the hero carries a relic for the scholar";
  // Dropping one item has to hide the marker, so the test counts on a single relic in the backpack
  // after the two calls above.
  hero->inventory().DropItem(hero->inventory().FindItems(std::vector<std::string>{relic.name}).front());
  EXPECT_FALSE(scholar->shown()) << "dropped again";
}

TEST_F(TownMapScene, TheDisplayAndTheMapScreenShowTheTown) {
  auto* mini = game.runtime().FindComponent<UIMiniMap>(true);
  auto* screen = game.runtime().FindComponent<UIMapScreen>(true);
  ASSERT_NE(mini, nullptr);
  ASSERT_NE(screen, nullptr);
  game.Run(2);
  EXPECT_TRUE(mini->shown()) << "the town has a map";
  ASSERT_NE(mini->townView.Get(), nullptr);
  EXPECT_TRUE(mini->townView.Get()->node().activeInHierarchy());
  // activeSelf asks the node alone, while activeInHierarchy also asks its parents. False here
  // means that the floor's view itself is switched off, not just hidden along with a parent.
  EXPECT_FALSE(mini->view.Get()->node().activeSelf()) << "the floor's view steps aside";
  UITownMapView* corner = mini->townView.Get();
  ASSERT_NE(corner->heroImage(), nullptr);
  EXPECT_TRUE(corner->heroImage()->node().activeInHierarchy());
  EXPECT_EQ(corner->heroImage()->spriteName, "map/icon.hero");

  // Counts the marker images that can be seen, parents included. The view holds them by weak
  // reference, so an image may be gone and is checked before it is used.
  const auto shownMarkers = [](const UITownMapView& view) {
    int shown = 0;
    for (const Weak<UiImage>& image : view.markerImages()) {
      if (image.Get() && image.Get()->node().activeInHierarchy()) ++shown;
    }
    return shown;
  };
  EXPECT_EQ(shownMarkers(*corner), 0) << "no reward waits in a new game";
  QuestBook::Find(game.runtime())->Get("QuestTempleSeeker")->Complete();
  // The view takes up the completed quest with a frame, so the count is read after one.
  game.Run(1);
  EXPECT_EQ(shownMarkers(*corner), 1) << "the priestess's reward shows on the map";

  screen->Show();
  game.Run(2);
  EXPECT_TRUE(screen->show());
  EXPECT_EQ(shownMarkers(*screen->townView.Get()), 1);
  EXPECT_FALSE(mini->shown()) << "the corner map steps aside for the enlarged one";
  ASSERT_NE(screen->townView.Get(), nullptr);
  EXPECT_TRUE(screen->townView.Get()->node().activeInHierarchy());
  EXPECT_FALSE(screen->emptyText.Get()->node().activeSelf()) << "the town has a map";
  EXPECT_EQ(screen->title.Get()->text, "Town map");
  Node* legend = screen->legend.Get();
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->children().size(), 5u) << "hero, quest, entrance, door, portal";
  const UITownMapView* big = screen->townView.Get();
  // Scale is view size over frame size. Both views show the same town, so the larger scale means
  // the larger picture.
  EXPECT_GT(big->fit().scale, corner->fit().scale) << "the enlarged map is bigger";
  // The hero has to lie inside the frame, or the marker would be drawn off the map.
  EXPECT_TRUE(big->frame().Contains(big->map()->hero));
}

}  // namespace
}  // namespace lf
