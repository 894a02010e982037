// The display's touch controls driven by synthetic pointers: the joystick gives a pure direction
// and exactly zero on release, nothing while the display is covered; a quick slot tapped twice
// within its cooldown reports once, also while the game is paused; the slots' icon, fallback and
// count.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HudFixture.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/UiRawImage.h"
#include "ui/hud/UIJoystick.h"
#include "ui/hud/UIQuickSlotsPanel.h"

namespace lf {
namespace {

// Sends synthetic touches to the real display and checks what its joystick and quick slots report.
// Build comes first in every test, since it provides the display whose nodes are then looked up by
// path. Joystick results are gathered in directions as ground vectors, where up on the screen
// becomes z, and slot taps are gathered in slotClicks once RecordSlots has subscribed. Pointer
// events take effect in the next frame, so each is followed by a run of the game; longer runs give
// cooldowns, gliding and screen changes time to finish. Lists are cleared before the step being
// checked.
class HudControlsTest : public test::HudFixture {
 protected:
  // A screen offset toward the joystick direction (x right, y up) of `pixels` length.
  static glm::vec2 Toward(glm::vec2 direction, float pixels) { return glm::vec2(direction.x, -direction.y) * pixels; }

  glm::vec2 JoystickCentre() { return CentreOf("Safe/Joystick"); }

  std::vector<int> slotClicks;
  void RecordSlots() {
    // The handler is attached to the display's own panel, so this has to be called after Build.
    subscriptions.push_back(
        hud->quickSlotsPanel->onSlotClicked.Subscribe([this](UIQuickSlotsPanel&, int slot) { slotClicks.push_back(slot); }));
  }
};

TEST_F(HudControlsTest, TheJoystickSendsAPureDirectionHoweverFarItIsPushedAndZeroOnRelease) {
  Build();
  // Already of length 1 (0.36 + 0.64 = 1), so the expected result is the same 0.6 and 0.8 at any
  // distance.
  const glm::vec2 direction{0.6f, 0.8f};
  const struct {
    const char* what;
    float downPixels;  // where the finger lands, from the centre
    float dragPixels;  // where it is dragged to (0: not dragged)
  } cases[] = {{"a touch a little off centre", 3, 0},  {"a touch near the rim", 40, 0}, {"a short drag", 0, 10},
               {"a drag to the rim", 0, 60},           {"a drag far past the area", 0, 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so the check below cannot be met by a direction left from the one
    // before.
    directions.clear();
    const glm::vec2 centre = JoystickCentre();
    // At 3 px the finger lands at (1.8, -2.4) from the centre; y is negative because screen rows
    // grow downwards.
    game.input().PointerDown(1, PointerKind::Touch, centre + Toward(direction, c.downPixels));
    game.Run(1, FRAME);
    if (c.dragPixels > 0) {
      game.input().PointerMove(1, PointerKind::Touch, centre + Toward(direction, c.dragPixels));
      game.Run(1, FRAME);
    }
    ASSERT_FALSE(directions.empty());
    const glm::vec3 last = directions.back();
    EXPECT_NEAR(last.x, 0.6f, 1e-4f);
    // The direction lies flat on the ground, so y has to be exactly zero and not just close.
    EXPECT_EQ(last.y, 0.0f);
    EXPECT_NEAR(last.z, 0.8f, 1e-4f);
    // The knob glides toward the touch and never leaves the area.
    Run(0.2f);
    const ScreenRect area = RectOf("Safe/Joystick");
    const ScreenRect knob = RectOf("Safe/Joystick/Knob");
    // Half a pixel of slack on each side allows for rounding in the layout.
    EXPECT_GE(knob.x, area.x - 0.5f);
    EXPECT_LE(knob.x + knob.width, area.x + area.width + 0.5f);
    EXPECT_GE(knob.y, area.y - 0.5f);
    EXPECT_LE(knob.y + knob.height, area.y + area.height + 0.5f);
    // The finger is lifted wherever it is now, which suits both the dragged and the undragged
    // cases.
    game.input().PointerUp(1, game.input().FindPointer(1)->position);
    game.Run(1, FRAME);
    EXPECT_EQ(directions.back(), glm::vec3(0.0f)) << "exactly zero on release";
    // The reported direction drops to zero at once, but the knob glides, so it gets 0.3 s to
    // return.
    Run(0.3f);
    EXPECT_LT(glm::length(hud->moveJoystick->stick->layout.anchoredPosition), 0.5f) << "the knob comes home";
  }
}

TEST_F(HudControlsTest, TheExactCentreGivesZeroAndASecondFingerDoesNotSteer) {
  Build();
  // Half the size is the exact centre. The offset has no length there, so it cannot be normalised
  // and must come out as plain zero.
  hud->moveJoystick->UpdatePosition(hud->moveJoystick->view ? hud->moveJoystick->view->size() / 2.0f
                                                            : At("Safe/Joystick").GetComponent<UiRect>()->size() / 2.0f);
  ASSERT_FALSE(directions.empty());
  EXPECT_EQ(directions.back(), glm::vec3(0.0f));
  const glm::vec2 centre = JoystickCentre();
  game.input().PointerDown(1, PointerKind::Touch, centre);
  game.Run(1, FRAME);
  game.input().PointerMove(1, PointerKind::Touch, centre + glm::vec2(30, 0));
  game.Run(1, FRAME);
  EXPECT_NEAR(directions.back().x, 1.0f, 1e-4f);
  // Another finger lands on the joystick and lifts: the first one still steers.
  game.input().PointerDown(2, PointerKind::Touch, centre + glm::vec2(0, 30));
  game.Run(1, FRAME);
  game.input().PointerUp(2, centre + glm::vec2(0, 30));
  game.Run(1, FRAME);
  // The second finger was 30 px below the centre and would have given a z of -1; its lift must not
  // release the stick either.
  EXPECT_NEAR(directions.back().x, 1.0f, 1e-4f);
  EXPECT_NEAR(directions.back().z, 0.0f, 1e-4f);
  game.input().PointerUp(1, centre + glm::vec2(30, 0));
  game.Run(1, FRAME);
  EXPECT_EQ(directions.back(), glm::vec3(0.0f));
}

TEST_F(HudControlsTest, NoDirectionIsRaisedWhileAnotherScreenCoversTheDisplay) {
  Build();
  pause->Show();
  Run(0.3f);
  ASSERT_FALSE(hud->show());
  // Cleared once the display is covered, so only what is raised from here on counts.
  directions.clear();
  const glm::vec2 centre = JoystickCentre();
  game.input().PointerDown(1, PointerKind::Touch, centre + glm::vec2(30, 0));
  game.Run(1, FRAME);
  game.input().PointerUp(1, centre + glm::vec2(30, 0));
  game.Run(1, FRAME);
  hud->moveJoystick->UpdatePosition({10, 10});  // even when the joystick itself moves
  hud->moveJoystick->Release();
  EXPECT_TRUE(directions.empty());
  pause->Close();
  Run(0.3f);
  game.input().PointerDown(1, PointerKind::Touch, centre + glm::vec2(30, 0));
  game.Run(1, FRAME);
  EXPECT_FALSE(directions.empty()) << "uncovered, it steers again";
}

TEST_F(HudControlsTest, CoveringTheDisplayMidDragPutsTheKnobBack) {
  Build();
  const glm::vec2 centre = JoystickCentre();
  game.input().PointerDown(1, PointerKind::Touch, centre + glm::vec2(40, 0));
  game.Run(1, FRAME);
  Run(0.2f);
  pause->Show();
  // The finger lifts while the display is hidden, so the joystick may not depend on seeing that
  // release to reset itself.
  game.input().PointerUp(1, centre + glm::vec2(40, 0));
  Run(0.3f);
  pause->Close();
  Run(0.3f);
  // The stick's own value must be exactly zero, while the drawn knob is allowed half a unit of
  // leftover glide.
  EXPECT_EQ(hud->moveJoystick->stickPosition(), glm::vec2(0.0f));
  EXPECT_LT(glm::length(hud->moveJoystick->stick->layout.anchoredPosition), 0.5f);
}

TEST_F(HudControlsTest, AQuickSlotTappedTwiceWithinItsCooldownReportsOnce) {
  Build();
  RecordSlots();
  hud->SetQuickSlot(0, true, 3);
  hud->SetQuickSlot(1, true, 1);
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "playing");
    Game::SetPause(game.runtime(), paused);
    slotClicks.clear();
    Tap("Safe/QuickSlots/Slot0");
    // The second tap comes 0.1 s after the first and is swallowed. A further 0.25 s ends the
    // cooldown, so the third tap counts; Slot1 has its own cooldown and answers right away.
    Run(0.1f);
    Tap("Safe/QuickSlots/Slot0");
    EXPECT_EQ(slotClicks, std::vector<int>{0});
    // The cooldown counts real time, so it ends while the game is paused too.
    Run(0.25f);
    Tap("Safe/QuickSlots/Slot0");
    Tap("Safe/QuickSlots/Slot1");
    EXPECT_EQ(slotClicks, (std::vector<int>{0, 0, 1}));
    // Lets both cooldowns run out, so the paused round starts fresh.
    Run(0.3f);
  }
}

TEST_F(HudControlsTest, ASlotWithNothingToOfferIsHiddenAndSilent) {
  Build();
  RecordSlots();
  // Taken while the slot is still visible, so that the same spot can be tapped after it is hidden.
  const glm::vec2 at = CentreOf("Safe/QuickSlots/Slot1");
  hud->SetQuickSlot(1, false, 0);
  EXPECT_FALSE(At("Safe/QuickSlots/Slot1").activeSelf());
  TapAt(at);
  EXPECT_TRUE(slotClicks.empty());
  hud->SetQuickSlot(1, true, 2);
  TapAt(at);
  EXPECT_EQ(slotClicks, std::vector<int>{1});
}

TEST_F(HudControlsTest, TheCountBadgeShowsFromTwoOn) {
  Build();
  UIQuickSlotButton* slot = hud->quickSlotsPanel->button(0);
  ASSERT_NE(slot, nullptr);
  const struct {
    int count;
    bool shown;
  } cases[] = {{0, false}, {1, false}, {2, true}, {17, true}, {1, false}};
  for (const auto& c : cases) {
    hud->SetQuickSlot(0, true, c.count);
    EXPECT_EQ(slot->countView->activeSelf(), c.shown) << c.count;
    if (c.shown) EXPECT_EQ(slot->countText->text, std::to_string(c.count));
  }
  // The panel has slots 0 and 1 only, so 2 and -1 both give null.
  EXPECT_EQ(hud->quickSlotsPanel->button(2), nullptr);
  EXPECT_EQ(hud->quickSlotsPanel->button(-1), nullptr);
  hud->SetQuickSlot(5, true, 3);  // no such slot: nothing happens
}

TEST_F(HudControlsTest, TheIconTargetIsMadeOnceAndTheFallbackShowsUntilAPictureIsDrawn) {
  Build();
  UIQuickSlotButton* slot = hud->quickSlotsPanel->button(0);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->fallbackView->node().activeSelf());
  EXPECT_FALSE(slot->iconView->node().activeSelf());
  // The handle is copied here because it is still needed after the slot has been destroyed.
  const TextureHandle target = slot->icon();
  ASSERT_TRUE(target);
  EXPECT_EQ(slot->icon(), target);
  EXPECT_EQ(slot->iconView->texture, target);
  // The target is square, with iconSize as both width and height.
  EXPECT_EQ(game.renderer().TextureSize(target), glm::ivec2(slot->iconSize));
  slot->SetPictureShown(true);
  EXPECT_FALSE(slot->fallbackView->node().activeSelf());
  EXPECT_TRUE(slot->iconView->node().activeSelf());
  // The slot pointer must not be used from here on; the remaining check goes through the renderer
  // and the copied handle.
  slot->node().Destroy();
  game.Run(1, FRAME);
  EXPECT_FALSE(game.renderer().TextureSize(target).has_value()) << "the target goes with its button";
}

}  // namespace
}  // namespace lf
