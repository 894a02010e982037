// The town on a small fixture: where the hero arrives from every direction, doors between areas,
// area borders, the quest entrance opening with its quest, and the return portal.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/save/GameResources.h"
#include "level/rooms/SpawnSpot.h"
#include "platform/scene/Scene.h"
#include "quests/DungeonQuest.h"
#include "support/GameTestRuntime.h"
#include "town/Town.h"
#include "town/TownController.h"
#include "town/TownDoor.h"
#include "town/TownDungeonEntrance.h"
#include "town/TownDungeonPortal.h"
#include "town/TownLocation.h"

namespace lf {
namespace {

// The fixture places nodes at these points and the tests build their expected places from them, so
// moving one moves both. The hall stands 50 away along x while the square's 20 by 20 rectangle
// reaches only 10 from its centre, so a place in the hall never counts as being in the square too.
constexpr glm::vec3 ENTRANCE{0.0f, 0.0f, -4.0f};
constexpr glm::vec3 PORTAL{5.0f, 0.0f, 0.0f};
constexpr glm::vec3 START{1.0f, 0.0f, 1.0f};
constexpr glm::vec3 RESURRECT{-2.0f, 0.0f, 0.0f};
constexpr glm::vec3 FAR_AREA{50.0f, 0.0f, 0.0f};

// Two areas joined by a door pair, an entrance to floor 3, a quest entrance to floor 5, the return
// portal and the two spots; the save holder with a game whose hero is in the town.
class TownFixture {
 public:
  // Builds the scene and the save but runs no frame, so a test can still change the save or a node
  // before Start() lets the town act on them.
  TownFixture() {
    Scene& scene = game.scene();
    Node* townNode = scene.CreateNode("Town");
    town = townNode->AddComponent<Town>();
    Node* square = scene.CreateNode("Square", townNode);
    squareArea = square->AddComponent<TownLocation>();
    squareArea->id = "town.area.square";
    squareArea->area = {20.0f, 20.0f};
    Node* hall = scene.CreateNode("Hall", townNode);
    hall->SetPosition(FAR_AREA);
    hallArea = hall->AddComponent<TownLocation>();
    hallArea->id = "town.area.tavern";
    doorOut = AddDoor(*square, "DoorOut", "DoorIn", {3.0f, 0.0f, 3.0f});
    // The hall already stands at FAR_AREA and the door's place still includes it, because
    // positions are given in scene coordinates and not as offsets from the parent.
    doorIn = AddDoor(*hall, "DoorIn", "DoorOut", FAR_AREA + glm::vec3(0.0f, 0.0f, -3.0f));
    Node* entranceNode = scene.CreateNode("Entrance", square);
    entranceNode->SetPosition(ENTRANCE);
    entrance = entranceNode->AddComponent<TownDungeonEntrance>();
    // Levels count from zero, so 2 is floor 3 and the quest entrance's 4 is floor 5.
    entrance->level = 2;
    Node* questNode = scene.CreateNode("QuestEntrance", square);
    questNode->SetPosition({-4.0f, 0.0f, -4.0f});
    questEntrance = questNode->AddComponent<TownDungeonQuestEntrance>();
    questEntrance->level = 4;
    questEntrance->quest = &quest;
    Node* portalNode = scene.CreateNode("Portal", square);
    portalNode->SetPosition(PORTAL);
    portal = portalNode->AddComponent<TownDungeonPortal>();
    Spot(*square, "StartSpot", START);
    Spot(*square, "ResurrectSpot", RESURRECT);
    driver = scene.CreateNode("Driver")->AddComponent<TownController>();

    resources = GameResources::Instantiate(game.runtime());
    resources->data = Data(3);
    // The game is started first and the location and stage are set after it, so every test begins
    // with a hero in the town and a game in progress, whatever a fresh game holds.
    resources->data.StartGame(Data::Hero{}, 0, Data::Dungeon::LEVELS_COUNT);
    resources->data.dungeon().hero().location.level = Data::Hero::Location::TOWN;
    resources->data.dungeon().stage = Data::Dungeon::Stage::InProgress;
  }

  // A reference into the save: tests write the way into the town through it before Start() and
  // read what the town left there afterwards.
  Data::Hero::Location& location() { return resources->data.dungeon().hero().location; }
  Data::Town& townData() { return resources->data.dungeon().town; }
  // Valid only once the driver has spawned the hero, so call it after Start(); before that the
  // pointer behind it is null.
  Node& hero() { return *driver->hero(); }
  void Start() { game.Run(2); }

  test::GameTestRuntime game;
  // The getter reads the resources pointer when it is called, not when the quest is built, since
  // that pointer is still null at this moment. It captures this, so the fixture has to stay where
  // it was made.
  DungeonQuest quest{"QuestGate", [this] { return &resources->data; }};
  Town* town = nullptr;
  TownLocation* squareArea = nullptr;
  TownLocation* hallArea = nullptr;
  TownDoor* doorOut = nullptr;
  TownDoor* doorIn = nullptr;
  TownDungeonEntrance* entrance = nullptr;
  TownDungeonQuestEntrance* questEntrance = nullptr;
  TownDungeonPortal* portal = nullptr;
  TownController* driver = nullptr;
  GameResources* resources = nullptr;

 private:
  TownDoor* AddDoor(Node& area, const char* name, const char* connection, const glm::vec3& at) {
    Node* node = game.scene().CreateNode(name, &area);
    node->SetPosition(at);
    auto* door = node->AddComponent<TownDoor>();
    door->connection = connection;
    door->point = {0.0f, 0.0f, 1.0f};
    return door;
  }
  void Spot(Node& area, const char* name, const glm::vec3& at) {
    Node* node = game.scene().CreateNode(name, &area);
    node->SetPosition(at);
    // Both spots get the same type; only their names and places tell the start from the
    // resurrection.
    node->AddComponent<SpawnSpot>()->type = SpawnSpot::Type::Hero;
  }
};

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-3f; }

TEST(Town, TheHeroArrivesWhereItsWayIntoTheTownEnds) {
  using Transition = Data::Hero::Location::Transition;
  struct Case {
    const char* name;
    bool newGame;
    std::optional<Transition> transition;
    glm::vec3 expected;
  };
  Transition walkedOut;
  // Matches the entrance whose level is 2, so the hero comes out 1.5 in front of it: z is -4 + 1.5
  // = -2.5.
  walkedOut.level = 2;
  Transition fromDeep;
  fromDeep.level = 7;  // no entrance to floor 8
  Transition resurrected;
  resurrected.level = 3;
  resurrected.resurrect = true;
  Transition scroll;
  scroll.level = 3;
  // Room 12 and the point inside it are where the scroll was read; on arrival the town keeps them
  // for the way back.
  scroll.teleport = Data::Hero::Location::Teleport{12, glm::vec3(4.0f, 0.0f, 9.0f)};
  const std::vector<Case> cases{
      {"new game", true, std::nullopt, START},
      {"walked out of floor 3", false, walkedOut, ENTRANCE + glm::vec3(0.0f, 0.0f, 1.5f)},
      {"walked out of a floor without entrance", false, fromDeep, PORTAL},
      {"resurrected", false, resurrected, RESURRECT},
      {"portal scroll", false, scroll, PORTAL + glm::vec3(0.0f, 0.0f, 1.5f)},
  };
  // A new fixture for each case, because arriving uses up the transition and changes the save.
  for (const Case& c : cases) {
    TownFixture town;
    if (c.newGame) town.resources->data.dungeon().stage = Data::Dungeon::Stage::New;
    town.location().transition = c.transition;
    town.Start();
    ASSERT_TRUE(town.driver->started()) << c.name;
    EXPECT_TRUE(Near(town.hero().position(), c.expected)) << c.name;
    // The way in is used once: placing the hero clears it.
    EXPECT_FALSE(town.location().transition.has_value()) << c.name;
    EXPECT_EQ(town.resources->data.dungeon().stage, Data::Dungeon::Stage::InProgress) << c.name;
    EXPECT_EQ(town.town->heroLocation(), town.squareArea) << c.name;
    // The hero from floor 8 also ends up at the portal's place, but only a scroll opens the
    // portal. Checking the flag in every case keeps these two apart.
    const bool byScroll = c.transition && c.transition->teleport;
    EXPECT_EQ(town.townData().portal.active, byScroll) << c.name;
    EXPECT_EQ(town.portal->interactable(), byScroll) << c.name;
    if (byScroll) {
      EXPECT_EQ(town.townData().portal.level, 3);
      EXPECT_EQ(town.townData().portal.room, 12);
    }
  }
}

TEST(Town, AHeroWhoIsInTheDungeonIsSentThereWithoutBeingSpawned) {
  TownFixture town;
  town.location().level = 4;
  // Seen at the end of the first frame, before the asked-for scene replaces the town.
  std::optional<std::string> asked;
  // Starts as true so that the test fails if the handler never runs.
  bool spawned = true;
  auto seen = town.game.runtime().onBeforeRender.Subscribe([&](Runtime& runtime) {
    if (asked) return;
    asked = runtime.pendingScene();
    spawned = town.driver->hero() != nullptr || town.driver->started();
  });
  town.game.Run(1);
  EXPECT_EQ(asked, std::optional<std::string>("Level"));
  EXPECT_FALSE(spawned);
}

TEST(Town, ADoorMovesTheHeroToItsPairAndOpensAgainWhenTheHeroComesBack) {
  TownFixture town;
  town.Start();
  // The pair is joined during Start() from the connection names; the fixture itself never sets
  // this pointer.
  ASSERT_EQ(town.doorOut->connected, town.doorIn);
  town.doorOut->Interact(town.hero());
  EXPECT_TRUE(Near(town.hero().position(), town.doorIn->spawnPoint()));
  EXPECT_EQ(town.town->heroLocation(), town.hallArea);
  EXPECT_FALSE(town.doorOut->interactable()) << "stays open while the hero is away";
  town.doorIn->Interact(town.hero());
  EXPECT_EQ(town.town->heroLocation(), town.squareArea);
  EXPECT_TRUE(town.doorOut->interactable());
  EXPECT_FALSE(town.doorIn->interactable());

  // A door that leads nowhere ignores the hero.
  town.doorOut->connected = nullptr;
  const glm::vec3 before = town.hero().position();
  town.doorOut->Interact(town.hero());
  EXPECT_TRUE(Near(town.hero().position(), before));
  EXPECT_TRUE(town.doorOut->interactable());
}

TEST(Town, AnAreaHoldsOnlyWhatIsStrictlyInsideItsRectangle) {
  TownFixture town;
  // Centred on the node, so it reaches 5 along x and 3 along z.
  town.squareArea->area = {10.0f, 6.0f};
  struct Case {
    glm::vec3 point;
    bool inside;
  };
  // Height plays no part: the point at y = 7 is inside. Points exactly on a border, such as x = 5
  // or z = 3, are outside.
  for (const Case& c : {Case{{0, 0, 0}, true}, Case{{4.99f, 7, 2.99f}, true}, Case{{5, 0, 0}, false},
                        Case{{-5, 0, 0}, false}, Case{{0, 0, 3}, false}, Case{{0, 0, -3.01f}, false}}) {
    EXPECT_EQ(town.squareArea->Contains(c.point), c.inside) << c.point.x << "," << c.point.z;
  }
  // Turned a quarter: width now runs along z.
  town.squareArea->node().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  // The reach is now 5 along z and 3 along x, so 4.5 fits on z and no longer on x.
  EXPECT_TRUE(town.squareArea->Contains({0, 0, 4.5f}));
  EXPECT_FALSE(town.squareArea->Contains({4.5f, 0, 0}));
}

TEST(Town, TheQuestEntranceOpensOnceItsQuestIsCompleteAndLeavingSpendsThePortal) {
  TownFixture town;
  Data::Hero::Location::Transition scroll;
  // Arriving by scroll opens the return portal, which gives the quest entrance something to spend
  // later.
  scroll.level = 3;
  scroll.teleport = Data::Hero::Location::Teleport{12, glm::vec3(4.0f, 0.0f, 9.0f)};
  town.location().transition = scroll;
  town.Start();
  ASSERT_TRUE(town.townData().portal.active);

  // With the quest incomplete the entrance must change nothing: no scene is asked for and the
  // hero's level stays the town's.
  town.questEntrance->Interact(town.hero());
  EXPECT_FALSE(town.questEntrance->used());
  EXPECT_FALSE(town.game.runtime().pendingScene().has_value());
  EXPECT_EQ(town.location().level, Data::Hero::Location::TOWN);

  town.quest.Complete();
  town.questEntrance->Interact(town.hero());
  EXPECT_TRUE(town.questEntrance->used());
  EXPECT_EQ(town.location().level, 4);
  ASSERT_TRUE(town.location().transition.has_value());
  // The transition names the place the hero leaves, while the location's level already names the
  // floor ahead.
  EXPECT_EQ(town.location().transition->level, Data::Hero::Location::TOWN);
  EXPECT_FALSE(town.townData().portal.active) << "any way into the dungeon spends the return portal";
  ASSERT_TRUE(town.game.runtime().pendingScene().has_value());
  EXPECT_EQ(*town.game.runtime().pendingScene(), "Level");
}

TEST(Town, TheReturnPortalTakesTheHeroBackToWhereTheScrollWasRead) {
  TownFixture town;
  Data::Hero::Location::Transition scroll;
  scroll.level = 3;
  scroll.teleport = Data::Hero::Location::Teleport{12, glm::vec3(4.0f, 0.0f, 9.0f)};
  town.location().transition = scroll;
  town.Start();
  // Arrival has cleared the transition, so the level, room and point checked below come from what
  // the town kept for its portal, not from a leftover of the scroll.
  town.portal->Interact(town.hero());
  EXPECT_FALSE(town.portal->interactable());
  EXPECT_EQ(town.location().level, 3);
  ASSERT_TRUE(town.location().transition.has_value());
  ASSERT_TRUE(town.location().transition->teleport.has_value());
  EXPECT_EQ(town.location().transition->teleport->location, 12);
  EXPECT_TRUE(Near(town.location().transition->teleport->point, glm::vec3(4.0f, 0.0f, 9.0f)));
  EXPECT_FALSE(town.townData().portal.active);
  EXPECT_EQ(*town.game.runtime().pendingScene(), "Level");
}

}  // namespace
}  // namespace lf
