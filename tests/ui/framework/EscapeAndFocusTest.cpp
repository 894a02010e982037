// The back key goes to the top screen that wants it, one screen per press; the arrows, the d-pad,
// Enter and the controller's A move a focus over a screen's buttons and press them.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "platform/ui/UiButton.h"
#include "ui/framework/UICustomButton.h"
#include "ui/framework/UIFocusNavigator.h"

namespace lf {
namespace {

using test::At;
using test::RecordingScreen;

// Feeds raw keys and controller buttons into the input, runs frames, and checks which screen or
// button reacts. The escape tests stack recording screens on a navigation controller and count how
// often each one was given the back key. The focus tests use a single free-standing screen with
// three buttons, where clicks are collected by name and the visible mark is a child node called
// "Focus". A press takes two frames, one with the key down and one with it up, because both edges
// matter to the result. The last test calls the nearest-candidate search directly, without any
// screen.
class EscapeTest : public test::ScreenFixture {
 protected:
  void SetUp() override {
    hud = AddScreen("Hud", nullptr);
    navigation = AddNavigation(hud);
    // The display and the navigation controller refer to each other: the controller needs the
    // screen as its default, so the screen is made with no root and gets it here.
    hud->rootControler = navigation;
    // The order fixes the indexes used below: 0 is the display, 1 is A and 2 is B.
    for (RecordingScreen* screen : {hud, AddScreen("A", navigation), AddScreen("B", navigation)}) {
      screen->wantsEscape = true;
      screens.push_back(screen);
    }
  }

  void PressAndRelease() {
    input.SetKey(Key::Escape, true);
    // The key has to be seen down in one frame and up in the next; setting both before a single
    // frame would leave no press to see.
    Frame();
    input.SetKey(Key::Escape, false);
    Frame();
  }

  RecordingScreen* hud = nullptr;
  std::vector<RecordingScreen*> screens;
  UINavigationController* navigation = nullptr;
};

TEST_F(EscapeTest, EachPressClosesOnlyTheTopScreen) {
  screens[1]->Show();
  screens[2]->Show();
  // The display is the bottom screen, so it only counts its press here and does not try to close.
  screens[0]->closeOnEscape = false;

  PressAndRelease();
  EXPECT_EQ(screens[2]->escapes, 1);
  EXPECT_EQ(screens[1]->escapes, 0);  // uncovered in the same frame, but the press was not its own
  EXPECT_EQ(navigation->activeController(), screens[1]);

  PressAndRelease();
  EXPECT_EQ(screens[1]->escapes, 1);
  EXPECT_EQ(hud->escapes, 0);
  EXPECT_EQ(navigation->activeController(), hud);

  PressAndRelease();
  EXPECT_EQ(hud->escapes, 1);
}

TEST_F(EscapeTest, APressThatBeganBeforeTheScreenWasShownIsIgnored) {
  hud->closeOnEscape = false;
  input.SetKey(Key::Escape, true);
  Frame();
  // A comes up while the key is still held, so the press started under one screen and ends under
  // another; neither may count it.
  screens[1]->Show();
  Frame();
  input.SetKey(Key::Escape, false);
  Frame();
  EXPECT_EQ(screens[1]->escapes, 0);
  EXPECT_EQ(hud->escapes, 0);  // hidden when the key went up: its press does not count either
  PressAndRelease();
  EXPECT_EQ(screens[1]->escapes, 1);
}

TEST_F(EscapeTest, AScreenThatRefusesTheKeyLetsNothingThrough) {
  screens[1]->Show();
  // The display below still wants the key, so its zero count shows that a refusal by the top
  // screen also stops the search.
  screens[1]->wantsEscape = false;
  PressAndRelease();
  EXPECT_EQ(screens[1]->escapes, 0);
  EXPECT_EQ(hud->escapes, 0);
}

TEST_F(EscapeTest, TheControllersBAndBackAreTheBackKeyToo) {
  screens[1]->Show();
  screens[2]->Show();
  // Each button makes a full press of its own: East closes B, then Back closes A.
  for (GamepadButton button : {GamepadButton::East, GamepadButton::Back}) {
    input.SetGamepadButton(button, true);
    Frame();
    input.SetGamepadButton(button, false);
    Frame();
  }
  EXPECT_EQ(screens[2]->escapes, 1);
  EXPECT_EQ(screens[1]->escapes, 1);
  EXPECT_EQ(navigation->activeController(), hud);
}

TEST_F(EscapeTest, EscapeAndBHeldTogetherAreOnePress) {
  screens[1]->Show();
  screens[2]->Show();
  input.SetKey(Key::Escape, true);
  Frame();
  // B goes down while Escape is held, and Escape is let go first, so some back key is down
  // throughout. If each key counted separately, A would be closed as well.
  input.SetGamepadButton(GamepadButton::East, true);
  Frame();
  input.SetKey(Key::Escape, false);
  Frame();
  input.SetGamepadButton(GamepadButton::East, false);
  Frame();
  EXPECT_EQ(screens[2]->escapes, 1);
  EXPECT_EQ(screens[1]->escapes, 0);
}

class FocusTest : public test::ScreenFixture {
 protected:
  void SetUp() override {
    screen = AddScreen("Menu", nullptr);
    screen->SetShow(true);
    // Two buttons in a column, a third to the right of the lower one.
    top = AddButton("Top", 100, 400);
    // Positions count upwards from the bottom left, so y 400 is above y 200. The centres are (200,
    // 440) for Top, (200, 240) for Bottom and (500, 240) for Right.
    bottom = AddButton("Bottom", 100, 200);
    right = AddButton("Right", 400, 200);
  }

  UICustomButton* AddButton(const std::string& name, float x, float y) {
    Scene& scene = runtime().scene();
    scene.BeginBuild();
    Node* node = AddWidget(screen->node(), name, At(x, y, 200, 80));
    node->AddComponent<UiImage>();
    node->AddComponent<UiButton>();
    // The mark starts inactive and is in place before the button component is added; MarkShown
    // looks it up by this name.
    AddWidget(*node, "Focus", test::Stretch())->SetActive(false);
    auto* button = node->AddComponent<UICustomButton>();
    scene.EndBuild();
    // The name is captured by value because the handler outlives this call.
    Track(button->onClick().Subscribe([this, name](UiButton&) { clicks.push_back(name); }));
    return button;
  }
  void Track(Subscription s) { subscriptions.push_back(std::move(s)); }

  // This method hides the enum's name inside the class, hence lf::Key for the parameter. Key::Down
  // still compiles in the tests, since lookup before :: ignores functions.
  void Key(lf::Key key) {
    input.SetKey(key, true);
    Frame();
    input.SetKey(key, false);
    Frame();
  }
  static bool MarkShown(const UICustomButton* button) { return button->node().Find("Focus")->activeSelf(); }

  RecordingScreen* screen = nullptr;
  UICustomButton* top = nullptr;
  UICustomButton* bottom = nullptr;
  UICustomButton* right = nullptr;
  std::vector<std::string> clicks;
  // Declared after clicks, so it is destroyed first and the handlers are gone before the vector
  // they write to.
  std::vector<Subscription> subscriptions;
};

TEST_F(FocusTest, TheFirstKeyShowsTheFocusThenArrowsMoveItAndEnterPresses) {
  Frame();
  EXPECT_FALSE(MarkShown(top));
  Key(Key::Down);
  EXPECT_EQ(screen->focus().focused(), top);
  EXPECT_TRUE(MarkShown(top));
  Key(Key::Down);
  EXPECT_EQ(screen->focus().focused(), bottom);
  EXPECT_FALSE(MarkShown(top));
  EXPECT_TRUE(MarkShown(bottom));
  Key(Key::Right);
  EXPECT_EQ(screen->focus().focused(), right);
  Key(Key::Right);  // nothing further right: the focus stays
  EXPECT_EQ(screen->focus().focused(), right);
  Key(Key::Enter);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));
}

TEST_F(FocusTest, TheDPadAndAWorkLikeTheArrowsAndEnter) {
  // The first down only shows the focus on Top, the second moves it to Bottom, and South presses
  // that one.
  for (GamepadButton button : {GamepadButton::DPadDown, GamepadButton::DPadDown, GamepadButton::South}) {
    input.SetGamepadButton(button, true);
    Frame();
    input.SetGamepadButton(button, false);
    Frame();
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"Bottom"}));
}

TEST_F(FocusTest, DisabledButtonsAreSkippedAndNotPressed) {
  bottom->SetDisable(true);
  Key(Key::Down);
  Key(Key::Down);
  EXPECT_EQ(screen->focus().focused(), right);  // the bottom one is skipped: the next below is to the right
  // The button is disabled while it holds the focus, so Enter must check again at the moment of
  // the press and the mark has to go.
  right->SetDisable(true);
  Key(Key::Enter);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(MarkShown(right));
}

TEST_F(FocusTest, ATouchHidesTheMarkAndAHiddenScreenDropsTheFocus) {
  Key(Key::Down);
  ASSERT_TRUE(MarkShown(top));
  // This point misses all three buttons, whose screen rows are 120 to 200 and 320 to 400, so the
  // tap clears the focus without adding a click.
  Tap({700, 50});
  EXPECT_FALSE(MarkShown(top));
  EXPECT_EQ(screen->focus().focused(), nullptr);
  Key(Key::Down);
  screen->SetShow(false);
  EXPECT_FALSE(MarkShown(top));
  Key(Key::Enter);
  EXPECT_TRUE(clicks.empty());
}

TEST(FocusNavigatorTest, NearestPrefersStraightAheadOverNearerButOffToTheSide) {
  const glm::vec2 from{100, 100};
  // Screen y grows downwards here. Going down, index 1 is nearer (about 128 away, against 200 for
  // index 0) but 80 to the side, so index 0 wins. Going left, index 4 is accepted although it lies
  // 10 lower.
  const std::vector<glm::vec2> candidates{{100, 300}, {180, 200}, {100, 20}, {300, 100}, {-100, 110}};
  struct Case {
    FocusMove move;
    std::optional<std::size_t> expected;
  };
  for (const Case& c : {Case{FocusMove::Down, 0}, Case{FocusMove::Up, 2}, Case{FocusMove::Right, 3},
                        Case{FocusMove::Left, 4}, Case{FocusMove::None, std::nullopt}}) {
    EXPECT_EQ(UIFocusNavigator::Nearest(from, c.move, candidates), c.expected) << static_cast<int>(c.move);
  }
  EXPECT_EQ(UIFocusNavigator::Nearest(from, FocusMove::Down, {{300, 100}}), std::nullopt);  // level, not below
}

}  // namespace
}  // namespace lf
