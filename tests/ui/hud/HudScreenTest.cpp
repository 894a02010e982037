// The heads-up display from its template: every reference resolves, its buttons raise their
// events, the use, skill and stat-points buttons follow what they are told, the caption's forms,
// the back key pauses but not while the display fades in, and it is pushed once however often shown.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "platform/log/Log.h"
#include "platform/ui/UiRawImage.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIBlinkAnimation.h"
#include "ui/hud/UICoinsView.h"
#include "ui/hud/UIEquipmentConditionPanel.h"
#include "ui/hud/UIHeroDialogView.h"
#include "ui/hud/UIHeroInfoPanel.h"
#include "ui/hud/UIJoystick.h"
#include "ui/hud/UIKeyHints.h"
#include "ui/hud/UIQuickSlotsPanel.h"
#include "ui/hud/UIScenarioInfoPanel.h"
#include "ui/icons/IconPainter.h"

namespace lf {
namespace {

// Exercises the HUD screen through the fixture: a test calls setters or sends taps and keys, steps
// frames where needed, then compares widget state and the recorded presses. Each fixture test
// calls Build itself, so it can pick the language, skip the settling or start a log capture
// beforehand. The caption test needs no runtime, and the preview test at the end loads a scene on
// a runtime of its own.
class HudScreenTest : public test::HudFixture {};

TEST_F(HudScreenTest, TheTemplateBuildsWithEveryReferenceResolved) {
  // Started before Build, otherwise messages logged while the template loads would be missed.
  LogCapture capture;
  Build();
  for (const LogCapture::Line& line : capture.lines()) {
    // No level but Info is accepted, and the next check fails even an Info line when it contains
    // "UI".
    EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    EXPECT_EQ(line.text.find("UI"), std::string::npos) << line.text;
  }
  EXPECT_TRUE(hud->show());
  EXPECT_NE(hud->moveJoystick.Get(), nullptr);
  EXPECT_NE(hud->moveJoystick->stick.Get(), nullptr);
  for (const Weak<UICustomButton>* button :
       {&hud->attackButton, &hud->skillButton, &hud->useButton, &hud->inventoryButton, &hud->pauseButton}) {
    EXPECT_NE(button->Get(), nullptr);
  }
  // Fatal because the next line goes through this pointer; the leaf references use EXPECT, so one
  // run can report several gaps.
  ASSERT_NE(hud->statsPointsButton.Get(), nullptr);
  EXPECT_NE(hud->statsPointsButton->node().GetComponent<UIBlinkAnimation>(), nullptr);
  ASSERT_NE(hud->infoPanel.Get(), nullptr);
  EXPECT_NE(hud->infoPanel->healthBar.Get(), nullptr);
  EXPECT_NE(hud->infoPanel->energyBar.Get(), nullptr);
  EXPECT_NE(hud->infoPanel->healthNotification.animation.Get(), nullptr);
  EXPECT_NE(hud->infoPanel->energyNotification.animation.Get(), nullptr);
  ASSERT_NE(hud->scenarioPanel.Get(), nullptr);
  EXPECT_NE(hud->scenarioPanel->progressBar.Get(), nullptr);
  ASSERT_NE(hud->quickSlotsPanel.Get(), nullptr);
  ASSERT_EQ(hud->quickSlotsPanel->buttons.size(), 2u);
  for (const Weak<UIQuickSlotButton>& slot : hud->quickSlotsPanel->buttons) {
    ASSERT_NE(slot.Get(), nullptr);
    EXPECT_NE(slot->iconView.Get(), nullptr);
    EXPECT_NE(slot->fallbackView.Get(), nullptr);
    EXPECT_NE(slot->countText.Get(), nullptr);
  }
  ASSERT_NE(hud->equipmentConditionPanel.Get(), nullptr);
  EXPECT_EQ(hud->equipmentConditionPanel->items.size(), 4u);  // head, main hand, off hand, body
  for (const Weak<UiImage>& item : hud->equipmentConditionPanel->items) EXPECT_NE(item.Get(), nullptr);
  ASSERT_NE(hud->dialogView.Get(), nullptr);
  EXPECT_NE(hud->dialogView->phaseView.textView.Get(), nullptr);
  ASSERT_FALSE(hud->dialogView->pointersView.pointerViews.empty());
  for (const auto& row : hud->dialogView->pointersView.pointerViews) {
    EXPECT_NE(row.view.Get(), nullptr);
    EXPECT_NE(row.iconView.Get(), nullptr);
    EXPECT_NE(row.textView.Get(), nullptr);
  }
  ASSERT_NE(hud->coinsView.Get(), nullptr);
  EXPECT_NE(hud->coinsView->textView.Get(), nullptr);
  EXPECT_NE(hud->coinsView->iconView.Get(), nullptr);
  ASSERT_NE(hud->keyHints.Get(), nullptr);
  for (const UIKeyHints::Hint& hint : hud->keyHints->hints) {
    EXPECT_NE(hint.view.Get(), nullptr);
    EXPECT_NE(hint.textView.Get(), nullptr);
  }
  EXPECT_NE(hud->floorText.Get(), nullptr);
  EXPECT_NE(hud->useButtonIcon.Get(), nullptr);
  EXPECT_NE(hud->skillCooldownView.Get(), nullptr);
  // SetUseButton picks from this list by index, so it must be as long as the painter's list of
  // names.
  EXPECT_EQ(hud->actionsIcons.size(), IconPainter::UseIconNames().size());
}

TEST_F(HudScreenTest, EverySpriteTheTemplateNamesIsAnInterfaceIcon) {
  Build();
  std::vector<UiImage*> images;
  hud->node().GetComponentsInChildren(images, true);
  // An empty list would let the loop below pass without testing anything.
  ASSERT_FALSE(images.empty());
  for (const UiImage* image : images) {
    // An image may have no sprite name; a name that is set has to be in the atlas.
    if (!image->spriteName.empty()) EXPECT_TRUE(atlas.Find(image->spriteName).has_value()) << image->spriteName;
  }
  for (const std::string& icon : hud->actionsIcons) EXPECT_TRUE(atlas.Find(icon).has_value()) << icon;
  for (const char* arrow : UIHeroDialogView::ARROW_SPRITES) EXPECT_TRUE(atlas.Find(arrow).has_value()) << arrow;
}

TEST_F(HudScreenTest, EachButtonRaisesItsEvent) {
  Build();
  // These three buttons can be locked, and a locked button raises nothing, so they are unlocked
  // before the taps.
  hud->SetUseButton(0);
  hud->SetSkillButton(true, 1.0f);
  hud->SetStatsPointsButton(true, false);
  const struct {
    const char* path;
    const char* event;
  } cases[] = {{"Safe/Attack", "attack"},       {"Safe/Skill", "skill"}, {"Safe/Use", "use"},
               {"Safe/Inventory", "inventory"}, {"Safe/Stats", "stats"}, {"Safe/Pause", "pause"}};
  for (const auto& c : cases) {
    // Cleared for each case so that the whole list can be compared: an event raised twice, or
    // another button's event, fails as well.
    presses.clear();
    Tap(c.path);
    EXPECT_EQ(presses, std::vector<std::string>{c.event}) << c.path;
  }
}

TEST_F(HudScreenTest, TheUseButtonStartsLockedAndTakesTheIconOfEachKind) {
  Build();
  // Nothing has called SetUseButton yet, so this is the state the display starts in.
  EXPECT_TRUE(hud->useButton->disable());
  Tap("Safe/Use");
  EXPECT_EQ(Presses("use"), 0);
  UiImage* icon = hud->useButtonIcon.Get();
  // The kind is a plain index: 0 takes the first icon, size minus one the last.
  for (int type = 0; type < static_cast<int>(hud->actionsIcons.size()); ++type) {
    hud->SetUseButton(type);
    EXPECT_EQ(icon->spriteName, hud->actionsIcons[static_cast<std::size_t>(type)]) << type;
    EXPECT_FALSE(hud->useButton->disable()) << type;
  }
  // A kind beyond the icons keeps the last icon and still unlocks the button.
  for (const int beyond : {-1, 6, 99}) {
    // Locked again each time, so the unlocked state checked below comes from this call. Note that
    // -1 ends on the last icon just as 99 does, not on the first.
    hud->HideUseButton();
    hud->SetUseButton(beyond);
    EXPECT_EQ(icon->spriteName, hud->actionsIcons.back()) << beyond;
    EXPECT_FALSE(hud->useButton->disable()) << beyond;
  }
  hud->HideUseButton();
  EXPECT_TRUE(hud->useButton->disable());
  EXPECT_TRUE(hud->useButton->node().activeInHierarchy()) << "it stays on screen";
}

TEST_F(HudScreenTest, TheSkillButtonIsPressableOnlyWhenAvailableAndFullyCharged) {
  Build();
  const struct {
    bool available;
    float progress;
    bool pressable;
  } cases[] = {{true, 1.0f, true}, {true, 0.999f, false}, {false, 1.0f, false}, {true, 0.0f, false}, {false, 0.3f, false}};
  for (const auto& c : cases) {
    // Both conditions are needed: (true, 0.999) stays locked just short of full, and (false, 1.0)
    // stays locked at full charge.
    hud->SetSkillButton(c.available, c.progress);
    EXPECT_EQ(!hud->skillButton->disable(), c.pressable) << c.available << " " << c.progress;
    // The fill follows progress whether or not the skill is available: (false, 0.3) still fills to
    // 0.3.
    EXPECT_FLOAT_EQ(hud->skillCooldownView->fill.amount, c.progress);
    presses.clear();
    // The tap checks the lock from the player's side: a locked button must swallow it.
    Tap("Safe/Skill");
    EXPECT_EQ(Presses("skill"), c.pressable ? 1 : 0) << c.available << " " << c.progress;
  }
}

TEST_F(HudScreenTest, TheStatsPointsButtonLocksWithoutPointsAndBlinksWhenTold) {
  Build();
  UIBlinkAnimation* blink = hud->statsPointsButton->node().GetComponent<UIBlinkAnimation>();
  hud->SetStatsPointsButton(false, false);
  EXPECT_TRUE(hud->statsPointsButton->disable());
  EXPECT_FALSE(blink->isPlaying());
  hud->SetStatsPointsButton(true, true);
  EXPECT_FALSE(hud->statsPointsButton->disable());
  EXPECT_TRUE(blink->isPlaying());
  // Comes after the blinking case on purpose, to show that a running blink is stopped and not
  // merely left unstarted.
  hud->SetStatsPointsButton(true, false);
  EXPECT_FALSE(blink->isPlaying());
}

// The index counts from zero, so 4 gives "Floor 5"; -1 drops the dash, the word and the number.
// No-break spaces stand before the dash and before the number, so within the added part a line can
// break only after the dash.
TEST(HudFloorCaptionTest, FloorsCountFromOneAndTheTownShowsTheTitleAlone) {
  const struct {
    int floorIndex;
    const char* caption;
  } cases[] = {{0, "Caves I\u00A0- Floor\u00A01"}, {4, "Caves I\u00A0- Floor\u00A05"}, {14, "Caves I\u00A0- Floor\u00A015"}, {-1, "Caves I"}};
  for (const auto& c : cases) EXPECT_EQ(UIHudScreen::FloorCaption("Caves I", "Floor", c.floorIndex), c.caption);
}

TEST_F(HudScreenTest, TheCaptionUsesTheLocalisedWordForFloor) {
  Build(1);
  // The title is used as passed in, while the word for floor comes from the language chosen in
  // Build; index 2 reads as floor 3.
  hud->UpdateFloor("Пещеры", 2);
  EXPECT_EQ(hud->floorText->text, "Пещеры\u00A0- Этаж\u00A03");
  hud->UpdateFloor("Город", -1);
  EXPECT_EQ(hud->floorText->text, "Город");
}

TEST_F(HudScreenTest, TheBackKeyPausesButNotWhileTheDisplayFadesIn) {
  // Left unsettled so that the key arrives during the appear animation; the assertion below makes
  // sure that case is really the one tested.
  Build(0, false);
  ASSERT_TRUE(hud->appearAnimation->isPlaying());
  Key(Key::Escape);
  EXPECT_EQ(Presses("pause"), 0);
  // The early press must be dropped, not postponed: were it kept until the animation ended, the
  // count after the second press would be 2.
  Run(0.5f);
  ASSERT_FALSE(hud->appearAnimation->isPlaying());
  Key(Key::Escape);
  EXPECT_EQ(Presses("pause"), 1);
  // Under another screen the key is that screen's.
  pause->Show();
  Run(0.5f);
  presses.clear();
  // Key is not used here because it would release before the close. The key goes down under the
  // pause screen, is still held when that closes and comes up afterwards, and the HUD must not
  // count this as a press of its own.
  game.input().SetKey(Key::Escape, true);
  game.Run(1, FRAME);
  pause->Close();
  game.input().SetKey(Key::Escape, false);
  game.Run(1, FRAME);
  EXPECT_EQ(Presses("pause"), 0) << "a press begun under the pause screen";
}

TEST_F(HudScreenTest, ShowingItAgainDoesNotPushItTwice) {
  Build();
  hud->Show();
  hud->Show();
  const std::vector<UIController*> stack = navigation->stack();
  // Contains would be true for one entry or for three, so the entries are counted after three Show
  // calls, the first of them in Build.
  ASSERT_EQ(std::count(stack.begin(), stack.end(), static_cast<UIController*>(hud)), 1);
  // Covering the HUD hides it but keeps it on the stack: closing the pause screen brings it back
  // with no new Show. Its own Close is what takes it off.
  pause->Show();
  Run(0.3f);
  EXPECT_FALSE(hud->show());
  pause->Close();
  Run(0.3f);
  EXPECT_TRUE(hud->show());
  hud->Close();
  Run(0.3f);
  EXPECT_FALSE(navigation->Contains(*hud));
  EXPECT_FALSE(hud->show());
}

TEST_F(HudScreenTest, ThePlayerControllersOtherCallsReachTheWidgets) {
  Build();
  hud->SetHealthRate(0.3f);
  // Above full on purpose: the rate is limited, so 1.4 reads back as 1.0.
  hud->SetEnergyRate(1.4f);
  EXPECT_FLOAT_EQ(hud->infoPanel->healthRate(), 0.3f);
  EXPECT_FLOAT_EQ(hud->infoPanel->energyRate(), 1.0f);
  hud->SetScenarioPanel(true, 0.25f);
  EXPECT_TRUE(hud->scenarioPanel->show());
  EXPECT_FLOAT_EQ(hud->scenarioPanel->progress(), 0.25f);
  // The flag alone decides visibility; full progress does not keep the panel up.
  hud->SetScenarioPanel(false, 1.0f);
  EXPECT_FALSE(hud->scenarioPanel->show());
  hud->SetCoins(250);
  EXPECT_EQ(hud->coinsView->textView->text, "250");
  hud->ShowSpeech("Hm.", 3.0f);
  EXPECT_TRUE(hud->dialogView->shown());
  // An empty line hides the view at once, without waiting out the three seconds of the line before
  // it.
  hud->ShowSpeech("", 3.0f);
  EXPECT_FALSE(hud->dialogView->shown());
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

TEST(HudPreviewTest, TheScreensPreviewWithHudOpensOnTheDisplayAndTheBackKeyPauses) {
  test::GameTestRuntime game;
  // Set before the load, so the options are there while the scene builds.
  game.runtime().settings().sceneOptions = {"--hud", ""};
  ASSERT_TRUE(game.runtime().LoadSceneNow("ScreensPreview"));
  // Lets the appear animation finish; Escape pressed during it would be ignored and the pause
  // check at the end would fail.
  game.Run(30);
  auto* hud = UICanvasController::Find<UIHudScreen>(game.runtime());
  auto* pause = UICanvasController::Find<UIPauseScreen>(game.runtime());
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(hud->show());
  EXPECT_FALSE(pause->show());
  // The test sets no coins, so this amount has to come from the preview scene.
  EXPECT_EQ(hud->coinsView->textView->text, "1234");
  game.input().SetKey(Key::Escape, true);
  game.Run(1);
  game.input().SetKey(Key::Escape, false);
  game.Run(30);
  EXPECT_TRUE(pause->show());
  EXPECT_FALSE(hud->show());
}

}  // namespace
}  // namespace lf
