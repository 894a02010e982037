// The mini map on the display and the enlarged map screen, from the shipped templates on the
// headless game runtime: tiles laid out as the map camera frames them, the mini map shown only on a
// floor and with the display, its tap opening the map screen, and the screen's texts and legend in
// both languages.
#include <gtest/gtest.h>

#include <string>

#include "core/localization/Localizator.h"
#include "level/minimap/MiniMapController.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/GameTestRuntime.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UICanvasController.h"
#include "ui/framework/UINavigationController.h"
#include "ui/map/UIMapScreen.h"
#include "ui/map/UIMapView.h"
#include "ui/map/UIMiniMap.h"

namespace lf {
namespace {

using Type = Data::Room::Type;

// Only the mask describes the doors here, and the connections stay unfilled. Its bits run from the
// lowest: up, right, down, left, so 0b1001 opens up and left.
Data::Room MakeRoom(int id, int x, int y, int mask, Type type, bool visited) {
  Data::Room room(id, {x, y});
  room.mask = mask;
  room.type = type;
  room.visited = visited;
  return room;
}

// Puts the mini map and the map screen over a bare canvas that takes the display's part. Tests
// call Build first, since the pointers below are null until then, and EnterFloor after it if they
// want a floor. Leaving EnterFloor out is how the town, which has no floor, is tested.
class MapWidgetsTest : public ::testing::Test {
 protected:
  void Build(int language = 0) {
    game.store().SetInt(Localizator::LANGUAGE_KEY, language);
    Runtime& r = game.runtime();
    Scene& scene = r.scene();
    // The display and the navigation point at each other, so both are created and linked within
    // one build, ahead of the templates and the first frame.
    scene.BeginBuild();
    Node* hudNode = scene.CreateNode("UIHud");
    hudNode->AddComponent<UiCanvas>();
    hud = hudNode->AddComponent<UICanvasController>();
    navigation = scene.CreateNode("Navigation")->AddComponent<UINavigationController>();
    navigation->defaultController = hud;
    hud->rootControler = navigation;
    scene.EndBuild();
    Node* mini = r.Instantiate("UIMiniMap");
    Node* screenNode = r.Instantiate("UIMapScreen");
    ASSERT_NE(mini, nullptr);
    ASSERT_NE(screenNode, nullptr);
    miniMap = mini->GetComponent<UIMiniMap>();
    controller = mini->GetComponent<MiniMapController>();
    screen = screenNode->GetComponent<UIMapScreen>();
    ASSERT_NE(miniMap, nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(screen, nullptr);
    game.Run(2);
  }

  // The floor: Start (0, 0) and a corridor room (1, 0) visited, the Boss room (1, 1) not.
  void EnterFloor(int x = 1, int y = 0) {
    // The masks agree with the places: the start opens right to (1, 0), that room opens left and
    // up, and the boss room at (1, 1) opens down to it. Larger y is therefore up on the map. The
    // order in this list is also the order of the tiles the tests index.
    level.rooms = {MakeRoom(0, 0, 0, 0b0010, Type::Start, true), MakeRoom(1, 1, 0, 0b1001, Type::Default, true),
                   MakeRoom(2, 1, 1, 0b0100, Type::Boss, false)};
    // Init hands over the rooms and UpdateMap then places the hero among them; the frame after
    // that lets the widgets take up the change.
    controller->Init(level);
    controller->UpdateMap({static_cast<float>(x), 0.0f, static_cast<float>(y)});
    game.Run(1);
  }

  test::GameTestRuntime game;
  Data::Level level;
  UICanvasController* hud = nullptr;
  UINavigationController* navigation = nullptr;
  UIMiniMap* miniMap = nullptr;
  MiniMapController* controller = nullptr;
  UIMapScreen* screen = nullptr;
};

// Two conditions have to hold at once: a floor was given and the display is showing. Each is
// switched separately, with a frame run after every change of the display before the map is asked
// again.
TEST_F(MapWidgetsTest, TheMiniMapShowsOnlyOnAFloorAndWithTheDisplay) {
  Build();
  EXPECT_FALSE(miniMap->shown()) << "no floor yet (the town)";
  EnterFloor();
  EXPECT_TRUE(miniMap->shown());
  hud->SetShow(false);  // another screen covers the display
  game.Run(1);
  EXPECT_FALSE(miniMap->shown());
  hud->SetShow(true);
  game.Run(1);
  EXPECT_TRUE(miniMap->shown());
}

TEST_F(MapWidgetsTest, TilesAreLaidOutAsTheMapCameraFramesThem) {
  Build();
  EnterFloor();
  UIMapView* view = miniMap->view.Get();
  ASSERT_NE(view, nullptr);
  const float height = view->node().GetComponent<UiRect>()->size().y;
  // Two visited rooms side by side: extent 1, clamped to the mini map's zoom.
  const float size = controller->zoom.Clamp(1.0f);
  ASSERT_FLOAT_EQ(controller->camera().orthographicSize, size);
  // An orthographic camera sees twice its size in height, and a room is one unit, so the view's
  // height holds 2 * size tiles. At a size of 2 a tile would be a quarter of the height.
  EXPECT_NEAR(view->tileSize(), height / (2.0f * size), 1e-3f);
  const auto& tiles = view->tileNodes();
  ASSERT_EQ(tiles.size(), 3u);
  struct Expected {
    bool active;
    glm::vec2 position;  // in tiles from the frame's centre
    bool highlight;
    bool icon;
  };
  // The visited rooms lie at x 0 and 1, so the frame's centre is (0.5, 0) and the tiles stand half
  // a tile to either side. The unvisited boss room must not count: with it the centre would rise
  // to y 0.5 and both tiles would sink. The hero's room is the highlighted one.
  const std::array<Expected, 3> expected{{{true, {-0.5f, 0.0f}, false, true},
                                          {true, {0.5f, 0.0f}, true, false},
                                          {false, {0.0f, 0.0f}, false, true}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Node* node = tiles[i].node.Get();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->activeSelf(), expected[i].active) << i;
    // An inactive tile has no place or colour worth checking, so the position and icon given for
    // the boss room in the table are never compared.
    if (!expected[i].active) continue;
    const UiRect* rect = node->GetComponent<UiRect>();
    EXPECT_NEAR(rect->layout.anchoredPosition.x, expected[i].position.x * view->tileSize(), 1e-3f) << i;
    EXPECT_NEAR(rect->layout.anchoredPosition.y, expected[i].position.y * view->tileSize(), 1e-3f) << i;
    EXPECT_EQ(tiles[i].back.Get()->color, expected[i].highlight ? view->highlightColor : view->backColor) << i;
    EXPECT_EQ(tiles[i].icon.Get()->node().activeSelf(), expected[i].icon) << i;
  }
  // Mask 0b1001 is 8 + 1 = 9, and the pattern's name carries that number.
  EXPECT_EQ(tiles[1].pattern.Get()->spriteName, "map/tile.9");
  EXPECT_EQ(tiles[0].icon.Get()->spriteName, "map/icon.start");
}

// The test never marks the boss room visited itself, so the tile can become active only through
// UpdateMap. The highlight has to move with the hero, leaving the corridor room it was on.
TEST_F(MapWidgetsTest, ATeleportToTheUnvisitedBossRoomBringsItOnTheMap) {
  Build();
  EnterFloor();
  controller->UpdateMap({1.0f, 0.0f, 1.0f});  // carried by a scroll to the room never walked to
  game.Run(1);
  const auto& tiles = miniMap->view.Get()->tileNodes();
  EXPECT_TRUE(tiles[2].node.Get()->activeSelf());
  EXPECT_EQ(tiles[2].back.Get()->color, miniMap->view.Get()->highlightColor);
  EXPECT_NE(tiles[1].back.Get()->color, miniMap->view.Get()->highlightColor);
}

TEST_F(MapWidgetsTest, ATapOnTheMiniMapOpensTheMapScreenAndTheBackKeyClosesIt) {
  Build();
  EnterFloor();
  UiButton* frame = miniMap->button.Get();
  ASSERT_NE(frame, nullptr);
  const std::optional<ScreenRect> rect = frame->node().GetComponent<UiRect>()->screenRect();
  ASSERT_TRUE(rect);
  const glm::vec2 centre(rect->x + rect->width / 2, rect->y + rect->height / 2);
  // Press and release both arrive before the next frame, so this also covers a tap shorter than a
  // frame. The point is in screen pixels, taken from the laid out rectangle, and so goes through
  // the real hit test.
  game.input().PointerDown(1, PointerKind::Touch, centre);
  game.input().PointerUp(1, centre);
  game.Run(2);
  EXPECT_TRUE(screen->show());
  EXPECT_EQ(navigation->activeController(), screen);
  EXPECT_FALSE(miniMap->shown()) << "the display is covered";
  game.input().SetKey(Key::Escape, true);
  game.Run(1);
  game.input().SetKey(Key::Escape, false);
  // The key is released again after one frame, and twenty more give the screen time to close
  // before the mini map is expected back.
  game.Run(20);
  EXPECT_FALSE(screen->show());
  EXPECT_TRUE(miniMap->shown());
}

// The fixture already derives from the test class, so the parameter comes through the interface
// alone; TestWithParam would bring in a second copy of that base.
class MapScreenLanguageTest : public MapWidgetsTest, public ::testing::WithParamInterface<int> {};

TEST_P(MapScreenLanguageTest, TheScreenIsLocalisedWithALegendOfTheIcons) {
  const int language = GetParam();
  Build(language);
  EnterFloor();
  screen->Show();
  game.Run(2);
  const bool russian = language == 1;
  EXPECT_EQ(screen->title.Get()->text, russian ? "Карта этажа" : "Floor map");
  EXPECT_EQ(screen->closeButton.Get()->text(), russian ? "Закрыть" : "Close");
  EXPECT_FALSE(screen->emptyText.Get()->node().activeSelf());
  Node* legend = screen->legend.Get();
  ASSERT_NE(legend, nullptr);
  // One row for each icon the controller knows, in the same order, which is what lets the first
  // row be compared with the first icon.
  ASSERT_EQ(legend->children().size(), controller->icons.size());
  const Node* first = legend->children().front();
  EXPECT_EQ(first->Find("Icon")->GetComponent<UiImage>()->spriteName, controller->icons.front().texture);
  const std::string expected = Localizator::GetTextByTag(game.runtime(), UIMapScreen::RoomTag(controller->icons.front().type));
  EXPECT_EQ(first->Find("Text")->GetComponent<UiText>()->text, expected);
  // Without this a tag that came back untranslated would pass the check above, since the row and
  // the expected text would both hold the bare tag.
  EXPECT_NE(expected, UIMapScreen::RoomTag(controller->icons.front().type)) << "the key has a text";
  // Every row is measured in both languages, because a name that fits in one may be too long in
  // the other.
  for (const Node* row : legend->children()) {
    EXPECT_FALSE(row->Find("Text")->GetComponent<UiText>()->layout().overflows()) << row->Find("Text")->GetComponent<UiText>()->text;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, MapScreenLanguageTest, ::testing::Values(0, 1));

// EnterFloor is left out on purpose. The screen must still open, with its message in place of the
// map view, and its button must still close it.
TEST_F(MapWidgetsTest, WithoutAFloorTheScreenSaysThereIsNoMap) {
  Build();
  screen->Show();
  game.Run(2);
  EXPECT_TRUE(screen->show());
  EXPECT_TRUE(screen->emptyText.Get()->node().activeSelf());
  EXPECT_FALSE(screen->view.Get()->node().activeSelf());
  screen->closeButton.Get()->Press();
  game.Run(20);
  EXPECT_FALSE(screen->show());
}

}  // namespace
}  // namespace lf
