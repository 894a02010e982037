// Pointer routing: raycasts topmost first, clicks only for down and up on the same button, drags
// past the threshold, canvas groups that block or let touches through.
#include "platform/ui/UiEventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/UiButton.h"

namespace lf {
namespace {

using test::At;
using test::Stretch;

// Records every pointer event it gets, as "Down@x,y" and the like.
class PointerRecorder : public Component, public UiPointerHandler {
 public:
  // Names without positions. Record appends to both lists together, so data[i] holds the details
  // of events[i].
  std::vector<std::string> events;
  std::vector<UiPointerEventData> data;
  // The answers to HandlesPress and HandlesDrag. A test can clear one to get a handler that takes
  // drags but leaves presses to others.
  bool press = true;
  bool drag = true;

  bool HandlesPress() const override { return press; }
  bool HandlesDrag() const override { return drag; }
  void OnPointerDown(const UiPointerEventData& e) override { Record("Down", e); }
  void OnPointerUp(const UiPointerEventData& e) override { Record("Up", e); }
  void OnPointerClick(const UiPointerEventData& e) override { Record("Click", e); }
  void OnBeginDrag(const UiPointerEventData& e) override { Record("BeginDrag", e); }
  void OnDrag(const UiPointerEventData& e) override { Record("Drag", e); }
  void OnEndDrag(const UiPointerEventData& e) override { Record("EndDrag", e); }

 private:
  void Record(const std::string& name, const UiPointerEventData& e) {
    events.push_back(name);
    data.push_back(e);
  }
};

using Events = std::vector<std::string>;

class UiEventSystemTest : public test::UiFixture {
 protected:
  // A button of 100 × 100 units with its top-left at pixels (x, y) (the canvases are 800 × 600
  // units of one pixel); its clicks are logged by name.
  UiButton* AddButton(Node& parent, const std::string& name, float x, float y) {
    // At measures from the bottom-left corner, pixels from the top. A button asked for at y = 100
    // gets its lower edge at 600 - 100 - 100 = 400 units, which puts its top back at pixel 100.
    UiImage* image = AddImage(parent, name, At(x, 600 - y - 100, 100, 100));
    auto* button = image->node().AddComponent<UiButton>();
    // The name is captured by copy because the handler runs long after this call's argument is
    // gone.
    subscriptions.Add(button->onClick.Subscribe([this, name](UiButton&) { clicks.push_back(name); }));
    subscriptions.Add(button->onPointerDown.Subscribe([this, name](UiButton&, const UiPointerEventData&) { downs.push_back(name); }));
    subscriptions.Add(button->onPointerUp.Subscribe([this, name](UiButton&, const UiPointerEventData&) { ups.push_back(name); }));
    return button;
  }
  // An empty string stands for a miss, so a test can compare names without unwrapping the
  // optional.
  std::string HitName(glm::vec2 at) {
    const std::optional<UiRaycastHit> hit = events().Raycast(at);
    return hit ? hit->graphic->node().name() : "";
  }

  Events clicks, downs, ups;
  // Declared after the logs and so destroyed before them: the handlers held here write into those
  // vectors.
  SubscriptionSet subscriptions;
};

TEST_F(UiEventSystemTest, ClickNeedsDownAndUpOnTheSameButton) {
  UiCanvas* canvas = AddCanvas("Menu");
  AddButton(canvas->node(), "Play", 100, 100);
  AddButton(canvas->node(), "Quit", 300, 100);

  Tap({150, 150});
  EXPECT_EQ(clicks, Events{"Play"});

  // Down on Play, slide to Quit, up there: Play hears its pointer go up, nobody clicks.
  input.PointerDown(1, PointerKind::Touch, {150, 150});
  Frame();
  input.PointerMove(1, PointerKind::Touch, {350, 150});
  input.PointerUp(1, {350, 150});
  Frame();
  EXPECT_EQ(clicks, Events{"Play"});
  // One Play is from the tap and one from the slide. The release goes to the button that was
  // pressed, and Quit hears nothing although the pointer ended over it.
  EXPECT_EQ(ups, (Events{"Play", "Play"}));

  // Down outside, up on Quit.
  input.PointerDown(MOUSE_POINTER, PointerKind::Mouse, {20, 20});
  Frame();
  input.PointerMove(MOUSE_POINTER, PointerKind::Mouse, {350, 150});
  input.PointerUp(MOUSE_POINTER, {350, 150});
  Frame();
  EXPECT_EQ(clicks, Events{"Play"});
  // Sliding onto Quit with the pointer already held does not press it, so the list has not grown
  // since the slide from Play.
  EXPECT_EQ(downs, (Events{"Play", "Play"}));
}

TEST_F(UiEventSystemTest, DisabledButtonsAreSilentAndTinted) {
  UiCanvas* canvas = AddCanvas("Hud");
  UiButton* use = AddButton(canvas->node(), "Use", 100, 100);
  use->interactable = false;
  Tap({150, 150});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(downs.empty());
  EXPECT_TRUE(ups.empty());
  // Tap runs the frame itself, so the quads already show the tint. The button is the sole graphic
  // here, hence index 0.
  EXPECT_EQ(quads()[0].color, use->disabledTint);

  use->interactable = true;
  input.PointerDown(1, PointerKind::Touch, {150, 150});
  Frame();
  EXPECT_TRUE(use->pressed());
  EXPECT_EQ(quads()[0].color, use->pressedTint);
  input.PointerUp(1, {150, 150});
  Frame();
  EXPECT_FALSE(use->pressed());
  EXPECT_EQ(quads()[0].color, use->normalTint);
  EXPECT_EQ(clicks, Events{"Use"});
}

TEST_F(UiEventSystemTest, APressTintsTheGraphicThatTookTheGoneOnesPlace) {
  UiCanvas* canvas = AddCanvas("Hud");
  UiButton* use = AddButton(canvas->node(), "Use", 100, 100);
  Frame();
  // The button is drawn with its first image, then loses it, and a frame passes with no image on
  // the node. The new image is added later without telling the button.
  use->node().GetComponent<UiImage>()->Destroy();
  Frame();
  auto* replacement = use->node().AddComponent<UiImage>();
  input.PointerDown(1, PointerKind::Touch, {150, 150});
  Frame();
  // The button has to find the new image by itself. Holding on to the old one would leave the
  // press without a tint, or tint a component that is gone.
  ASSERT_EQ(use->targetGraphic(), replacement);
  ASSERT_EQ(quads().size(), 1u);
  EXPECT_EQ(quads()[0].color, use->pressedTint);
}

// Only the enabled groups between the button and its own canvas count, and of a node's groups
// only its first.
TEST_F(UiEventSystemTest, ButtonsAskTheGroupsUpToTheirCanvas) {
  struct Case {
    const char* name;
    bool outerInteractable;   // a group above the button's canvas (a canvas nested in a panel)
    bool panelFirstEnabled;   // the panel's first group, not interactable
    bool panelSecondInteractable;
    bool interactable;
  };
  // In the first row the outer group says no, but it sits above the button's canvas and is not
  // asked. In the third the enabled first group says no, and the second one's yes does not
  // overrule it.
  const Case cases[] = {
      {"beyond its canvas", false, false, true, true},
      {"a disabled first group", true, false, true, true},
      {"the first group, enabled", true, true, true, false},
      {"a second group of the node is not asked", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiCanvas* outer = AddCanvas("Outer");
    outer->node().AddComponent<UiCanvasGroup>()->interactable = c.outerInteractable;
    // This node gets a canvas of its own, which makes it the button's canvas and puts the group on
    // Outer out of reach.
    Node* inner = AddWidget(outer->node(), "Inner", Stretch());
    inner->AddComponent<UiCanvas>()->scaling.mode = UiScaleMode::ConstantPixelSize;
    Node* panel = AddWidget(*inner, "Panel", Stretch());
    auto* first = panel->AddComponent<UiCanvasGroup>();
    first->interactable = false;
    // Disabling the first group does not hand the question to the second. In the fourth row the
    // second says no and the button is still interactable.
    first->SetEnabled(c.panelFirstEnabled);
    panel->AddComponent<UiCanvasGroup>()->interactable = c.panelSecondInteractable;
    UiButton* button = AddButton(*panel, "Use", 100, 100);
    EXPECT_EQ(button->IsInteractable(), c.interactable);
    // The rows share one scene, so this row's canvases are removed, and a frame run, before the
    // next row builds its own.
    outer->node().Destroy();
    Frame();
  }
}

TEST_F(UiEventSystemTest, TopmostGraphicWins) {
  UiCanvas* high = AddCanvas("High", 10);   // made first, drawn last
  UiCanvas* low = AddCanvas("Low", 0);
  UiCanvas* lowLater = AddCanvas("LowLater", 0);
  AddImage(low->node(), "LowImage", Stretch());
  AddImage(lowLater->node(), "LowLaterImage", At(0, 0, 400, 600));
  // In pixels the parent spans x 0 to 200 at full height, its child x 0 to 100 and y 500 to 600,
  // and the sibling x 50 to 150 at full height. So (70, 550) lies in all three, and (20, 550) in
  // parent and child.
  UiImage* parent = AddImage(high->node(), "HighParent", At(0, 0, 200, 600));
  AddImage(parent->node(), "HighChild", At(0, 0, 100, 100));
  AddImage(high->node(), "HighSibling", At(50, 0, 100, 600));
  UiImage* ghost = AddImage(high->node(), "Ghost", Stretch());
  // Ghost is the last image of the top canvas and covers the screen, so it would win all the hits
  // below if it were a raycast target.
  ghost->raycastTarget = false;

  EXPECT_EQ(HitName({700, 300}), "LowImage");
  EXPECT_EQ(HitName({300, 300}), "LowLaterImage");  // same sort order: the later canvas is on top
  EXPECT_EQ(HitName({20, 300}), "HighParent");       // the higher sort order, whatever the order made
  EXPECT_EQ(HitName({20, 550}), "HighChild");        // a child over its parent
  EXPECT_EQ(HitName({70, 550}), "HighSibling");      // a later sibling over an earlier one's child
  // The raycast sees the change at once, with no frame in between.
  high->node().SetActive(false);
  EXPECT_EQ(HitName({20, 300}), "LowLaterImage");
}

TEST_F(UiEventSystemTest, CanvasGroupsLetTouchesThroughOrHoldThemInert) {
  UiCanvas* below = AddCanvas("Hud", 0);
  AddButton(below->node(), "Attack", 100, 100);
  UiCanvas* above = AddCanvas("Dialog", 1);
  // The panel fills the screen above Attack, and Close lies at the same pixels as Attack, so the
  // same tap tells which canvas took it.
  UiImage* panel = AddImage(above->node(), "Panel", Stretch(), {0, 0, 0, 0.5f});
  auto* group = panel->node().AddComponent<UiCanvasGroup>();
  AddButton(panel->node(), "Close", 100, 100);

  Tap({150, 150});
  EXPECT_EQ(clicks, Events{"Close"});

  // Fading in without taking touches: they reach the HUD below.
  group->blocksRaycasts = false;
  // The group's setting covers the whole subtree: both the panel and Close are passed over, and
  // the raycast goes on to the lower canvas.
  Tap({150, 150});
  EXPECT_EQ(clicks, (Events{"Close", "Attack"}));

  // Shown but not interactable: the panel takes the touch, its button ignores it.
  group->blocksRaycasts = true;
  group->interactable = false;
  Tap({150, 150});
  EXPECT_EQ(clicks, (Events{"Close", "Attack"}));
  // There is still a hit, and that is why Attack stays unclicked: an inert dialog shields what is
  // under it.
  EXPECT_TRUE(events().Raycast({150, 150}));
}

TEST_F(UiEventSystemTest, DragsBeginPastTheThreshold) {
  UiCanvas* canvas = AddCanvas("Hud");
  auto* stick = AddImage(canvas->node(), "Joystick", At(0, 0, 300, 300))->node().AddComponent<PointerRecorder>();
  const float threshold = events().DragThresholdPixels();
  // The threshold is a twentieth of an inch turned into pixels by the screen's dpi, so the moves
  // below are given as multiples of it.
  EXPECT_NEAR(threshold, 0.05f * UiScreen::DEFAULT_DPI, 1e-4f);

  input.PointerDown(2, PointerKind::Touch, {100, 500});
  Frame();
  input.PointerMove(2, PointerKind::Touch, {100 + threshold * 0.5f, 500});
  Frame();
  EXPECT_EQ(stick->events, (Events{"Down"}));
  // The pointer is captured from the press on, before there is a drag.
  EXPECT_TRUE(events().PointerCaptured(2));

  input.PointerMove(2, PointerKind::Touch, {100 + threshold * 2.0f, 500});
  Frame();
  input.PointerMove(2, PointerKind::Touch, {100 + threshold * 2.0f, 480});
  Frame();
  input.PointerUp(2, {100 + threshold * 2.0f, 480});
  Frame();
  // The move that crosses the threshold gives both BeginDrag and a first Drag, and the next move
  // the second. The recorder takes press and drag alike, so its own drag does not cost it the
  // click, and EndDrag comes last.
  EXPECT_EQ(stick->events, (Events{"Down", "BeginDrag", "Drag", "Drag", "Up", "Click", "EndDrag"}));
  const UiPointerEventData& secondDrag = stick->data[3];
  EXPECT_EQ(secondDrag.pointerId, 2);
  // The delta counts from the previous position, 500 to 480, while pressPosition stays where the
  // pointer went down.
  EXPECT_EQ(secondDrag.delta, glm::vec2(0, -20));
  EXPECT_EQ(secondDrag.pressPosition, glm::vec2(100, 500));
  EXPECT_TRUE(secondDrag.dragging);
  EXPECT_FALSE(events().PointerCaptured(2));
}

TEST_F(UiEventSystemTest, DragOfAListDoesNotClickTheButtonItStartedOn) {
  UiCanvas* canvas = AddCanvas("Inventory");
  UiImage* list = AddImage(canvas->node(), "List", Stretch());
  auto* scroller = list->node().AddComponent<PointerRecorder>();
  // With press off, the list is passed over for the press, which goes to Item, but it still takes
  // the drag that starts there.
  scroller->press = false;
  AddButton(list->node(), "Item", 100, 100);

  input.PointerDown(1, PointerKind::Touch, {150, 150});
  Frame();
  input.PointerMove(1, PointerKind::Touch, {150, 120});
  Frame();
  // The release is inside Item, which spans 100 to 200 both ways. So it is the list's drag that
  // cancels the click, not the pointer leaving the button.
  input.PointerUp(1, {150, 140});
  Frame();
  EXPECT_EQ(scroller->events, (Events{"BeginDrag", "Drag", "EndDrag"}));
  EXPECT_EQ(downs, Events{"Item"});
  EXPECT_EQ(ups, Events{"Item"});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventSystemTest, TouchesAreIndependent) {
  UiCanvas* canvas = AddCanvas("Hud");
  auto* stick = AddImage(canvas->node(), "Joystick", At(0, 0, 300, 300))->node().AddComponent<PointerRecorder>();
  AddButton(canvas->node(), "Attack", 600, 400);
  input.PointerDown(1, PointerKind::Touch, {100, 500});
  Frame();
  // No frame is run here: the move is handled in the frame that Tap runs, together with the second
  // pointer's press.
  input.PointerMove(1, PointerKind::Touch, {150, 450});
  Tap({650, 450}, 2);
  EXPECT_EQ(clicks, Events{"Attack"});
  EXPECT_EQ(stick->events, (Events{"Down", "BeginDrag", "Drag"}));
  // The window loses focus: every held pointer goes up.
  input.ReleaseAll();
  Frame();
  EXPECT_EQ(stick->events.back(), "EndDrag");
}

TEST_F(UiEventSystemTest, HandlersGoneMidPressAreSkipped) {
  UiCanvas* canvas = AddCanvas("Hud");
  UiButton* button = AddButton(canvas->node(), "Gone", 100, 100);
  input.PointerDown(1, PointerKind::Touch, {150, 150});
  Frame();
  // The button goes while its pointer is still held, so the release finds no handler to call. The
  // event system must not reach for the destroyed component.
  button->node().Destroy();
  Frame();
  input.PointerUp(1, {150, 150});
  Frame();
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(ups.empty());
}

}  // namespace
}  // namespace lf
