// The display's smaller widgets: the coins and their icon, the equipment condition colours, the
// low-health and low-energy warnings, the hero's speech and signposts, and the key hints that
// follow the last device used.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/PcmClip.h"
#include "ui/framework/UIBlinkAnimation.h"
#include "ui/hud/UICoinsView.h"
#include "ui/hud/UIEquipmentConditionPanel.h"
#include "ui/hud/UIHeroDialogView.h"
#include "ui/hud/UIHeroInfoPanel.h"
#include "ui/hud/UIKeyHints.h"

namespace lf {
namespace {

// Checks the widgets by putting state in through their own calls or raw input, then reading back
// text, colours, active nodes and the number of sounds started. The fixture tests call Build
// before they reach for hud, because the widgets are found through it. Time moves as the tests run
// frames, so a time limit is tried just before and just after it falls due. Sounds are counted as
// a difference from a number taken earlier in the same test. The device rules are also tried on a
// bare InputState, with no display built.
class HudWidgetsTest : public test::HudFixture {
 protected:
  // A short clip for the warnings (the content has no warning sounds yet).
  void AddWarningClip() {
    PcmClip clip;
    clip.samples.assign(PcmClip::SAMPLE_RATE / 10, 0.1f);
    // Registered under CLIP, the same name the tests put in audioClip, so a warning can find the
    // clip by name.
    game.audio().AddClip(CLIP, clip);
  }
  static constexpr const char* CLIP = "TestWarning";
};

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x5cc85c gives 92/255, 200/255 and
// 92/255, about 0.36, 0.78 and 0.36.
glm::vec4 Hex(unsigned rgb) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}

// The tolerance is smaller than one 8-bit step (1/255 is about 0.0039), so a channel that is one
// step off still fails.
void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 0.003f) << what;
}

TEST_F(HudWidgetsTest, TheCoinIconFollowsTheNumberAndBigSumsStopAtTheMaximum) {
  Build();
  UICoinsView* coins = hud->coinsView.Get();
  const UiRect* icon = coins->iconView->node().GetComponent<UiRect>();
  // Sums above 99999 are shown as 99999 and negative ones as 0, so no case here draws more than
  // five characters.
  const struct {
    int value;
    const char* text;
  } cases[] = {{1234, "1234"}, {150000, "99999"}, {99999, "99999"}, {0, "0"}, {-20, "0"}};
  for (const auto& c : cases) {
    coins->SetValue(c.value);
    EXPECT_EQ(coins->textView->text, c.text) << c.value;
    // Counted from the shown text, not the value: 150000 has six digits but is drawn as 99999, so
    // the icon must move by five offsets.
    const float characters = static_cast<float>(std::string(c.text).size());
    EXPECT_EQ(icon->layout.anchoredPosition, coins->iconPivot + coins->iconOffset * characters) << c.value;
  }
  // With no characters the offset is multiplied by zero, which leaves the icon on its pivot.
  coins->SetText("");
  EXPECT_EQ(icon->layout.anchoredPosition, coins->iconPivot);
  // The icon sits after the drawn number, not on it.
  coins->SetValue(1234);
  game.Run(1, FRAME);
  const ScreenRect number = *coins->textView->node().GetComponent<UiRect>()->screenRect();
  // PreferredSize is in canvas units, so it is scaled to screen pixels before it is compared with
  // the screen rects. The check below allows one pixel for rounding.
  const float drawnWidth = coins->textView->PreferredSize().x * coins->textView->canvasScale();
  EXPECT_GE(icon->screenRect()->x, number.x + drawnWidth - 1.0f);
}

TEST_F(HudWidgetsTest, EachWearShowsTheColourOfItsBandBrokenAndBeyondIncluded) {
  Build();
  UIEquipmentConditionPanel* panel = hud->equipmentConditionPanel.Get();
  const glm::vec4 whole = Hex(0x5cc85c), worn = Hex(0xe6d04a), weak = Hex(0xe8892e), broken = Hex(0xe04040);
  // Each band includes its lower bound: 0.5 is already worn, 0.75 weak and 1.0 broken, while
  // 0.9999 is still weak. Wear below 0 takes the first band and wear above 1 the last.
  const struct {
    float wear;
    glm::vec4 color;
  } cases[] = {{0.0f, whole},    {0.49f, whole}, {0.5f, worn},    {0.74f, worn},  {0.75f, weak},
               {0.9999f, weak},  {1.0f, broken}, {1.7f, broken},  {-0.3f, whole}, {1e9f, broken}};
  for (const auto& c : cases) {
    const float values[] = {c.wear, c.wear, c.wear, c.wear};
    panel->UpdateView(values);
    for (const Weak<UiImage>& item : panel->items) ExpectColor(item->color, c.color, "wear " + std::to_string(c.wear));
  }
  // Fewer values than marks: the rest take the colour of 0 (nothing worn).
  const float one[] = {1.0f};
  // The last case above left the marks in the broken colour, so finding the others whole proves
  // that they are repainted and do not keep an old colour.
  panel->UpdateView(one);
  ExpectColor(panel->items[0]->color, broken, "first");
  for (std::size_t i = 1; i < panel->items.size(); ++i) ExpectColor(panel->items[i]->color, whole, "the rest");
  // With no bands to choose from the answer is opaque white, not a read from an empty list.
  panel->previewConditions.clear();
  ExpectColor(panel->ColorFor(0.5f), glm::vec4(1.0f), "no bands");
}

TEST_F(HudWidgetsTest, TheHealthWarningBlinksTheBarAndSoundsUntilStopped) {
  Build();
  AddWarningClip();
  UIHeroInfoPanel* info = hud->infoPanel.Get();
  info->healthNotification.audioClip = CLIP;
  UIBlinkAnimation* blink = info->healthNotification.animation.Get();
  // Taken after Build, so a sound started while the display was being built does not count.
  const int before = game.silentAudio().startedCount();
  hud->SetWarnings(true, false);
  EXPECT_TRUE(info->healthNotification.isPlaying());
  EXPECT_TRUE(blink->isPlaying());
  EXPECT_FALSE(info->energyNotification.isPlaying());
  game.Run(1, FRAME);
  EXPECT_EQ(game.silentAudio().startedCount(), before + 1);
  hud->SetWarnings(true, false);  // already playing: not restarted
  game.Run(1, FRAME);
  EXPECT_EQ(game.silentAudio().startedCount(), before + 1);
  // Lets the blink run for half a second, so that stopping it has to put the bar's default colour
  // back from wherever the blink had got to.
  Run(0.5f);
  hud->SetWarnings(false, false);
  EXPECT_FALSE(blink->isPlaying());
  ExpectColor(info->healthBar->color, blink->defaultColor, "the bar's own colour again");
}

TEST_F(HudWidgetsTest, TheEnergyWarningSoundsAfterEachDelayAlsoWhilePaused) {
  Build();
  UIHeroInfoPanel* info = hud->infoPanel.Get();
  UIHeroInfoPanel::CustomNotificationEffect& energy = info->energyNotification;
  AddWarningClip();
  energy.audioClip = CLIP;
  // Equal ends leave the random delay no room: it is exactly one second, which makes the moments
  // below predictable.
  energy.soundDelay = {1.0f, 1.0f};
  // The warning must keep its own time while the game is paused, so the whole test runs under
  // pause.
  Game::SetPause(game.runtime(), true);
  const int before = game.silentAudio().startedCount();
  hud->SetWarnings(false, true);
  EXPECT_TRUE(energy.isPlaying());
  EXPECT_TRUE(energy.animation->isPlaying());
  // The checks fall at 0.9, 1.1 and 2.1 seconds, about a tenth away from each due sound, so frame
  // rounding cannot change the count.
  Run(0.9f);
  EXPECT_EQ(game.silentAudio().startedCount(), before) << "no sound at once";
  Run(0.2f);
  EXPECT_EQ(game.silentAudio().startedCount(), before + 1);
  Run(1.0f);
  EXPECT_EQ(game.silentAudio().startedCount(), before + 2);
  hud->SetWarnings(false, false);
  EXPECT_FALSE(energy.animation->isPlaying());
  // Two seconds would be enough for two more sounds if stopping left the timer running.
  Run(2.0f);
  EXPECT_EQ(game.silentAudio().startedCount(), before + 2);
}

TEST_F(HudWidgetsTest, TheEnergyWarningDrawsEachDelayWithinItsRange) {
  // A lone effect that belongs to no panel, with no clip or animation set here, so only its timer
  // is examined.
  UIHeroInfoPanel::CustomNotificationEffect energy;
  energy.soundDelay = {2.0f, 3.0f};
  Build();
  for (int i = 0; i < 20; ++i) {
    energy.Play(game.runtime());
    EXPECT_GE(energy.timer(), 2.0f);
    EXPECT_LE(energy.timer(), 3.0f);
    // Stopped before the next round, because a warning that is already playing is not restarted
    // and would not draw a new delay.
    energy.Stop(game.runtime());
  }
}

TEST_F(HudWidgetsTest, TheSpeechGoesAfterItsSecondsOfRealTime) {
  Build();
  UIHeroDialogView* view = hud->dialogView.Get();
  // Paused before the phrase is shown, so its three seconds can only pass if the view counts real
  // time.
  Game::SetPause(game.runtime(), true);
  view->Show("Something moves in the dark.", 3.0f);
  EXPECT_TRUE(view->shown());
  EXPECT_TRUE(view->phaseView.view->activeSelf());
  // The phrase and the pointers share one view, and showing either must hide the other.
  EXPECT_FALSE(view->pointersView.view->activeSelf());
  EXPECT_EQ(view->phaseView.textView->text, "Something moves in the dark.");
  Run(2.9f);
  EXPECT_TRUE(view->shown());
  Run(0.2f);
  EXPECT_FALSE(view->shown());
  view->Show("Again.", 3.0f);
  view->Hide();
  EXPECT_FALSE(view->shown());
  // Hiding clears the seconds that were left, here nearly all of the three, so no old time remains
  // for a later phrase.
  EXPECT_EQ(view->timer(), 0.0f);
}

TEST_F(HudWidgetsTest, ASignpostShowsOneRowPerPointerWithItsArrow) {
  Build();
  UIHeroDialogView* view = hud->dialogView.Get();
  const std::size_t rows = view->pointersView.pointerViews.size();
  // The test stops here if the count differs, since rows 0 to 3 are read by index below.
  ASSERT_EQ(rows, 4u);
  // The number is a direction: 0 up, 1 left, 2 down, 3 right. Higher ones wrap around by four, so
  // the 5 used further down points left like 1.
  const HeroDialogPointer two[] = {{0, "Town"}, {3, "Crypt"}};
  view->Show(two, 3.0f);
  EXPECT_FALSE(view->phaseView.view->activeSelf());
  EXPECT_TRUE(view->pointersView.view->activeSelf());
  const auto& r = view->pointersView.pointerViews;
  EXPECT_TRUE(r[0].view->activeSelf());
  EXPECT_TRUE(r[1].view->activeSelf());
  EXPECT_FALSE(r[2].view->activeSelf());
  EXPECT_FALSE(r[3].view->activeSelf());
  EXPECT_EQ(r[0].textView->text, "Town");
  EXPECT_EQ(r[0].iconView->spriteName, "icons/arrow.up");
  EXPECT_EQ(r[1].textView->text, "Crypt");
  EXPECT_EQ(r[1].iconView->spriteName, "icons/arrow.right");
  const HeroDialogPointer four[] = {{1, "West"}, {2, "South"}, {5, "Wrapped"}, {0, "North"}};
  view->Show(four, 3.0f);
  // Rows 2 and 3 were hidden by the shorter list before, so this also proves that rows are
  // switched on again.
  for (std::size_t i = 0; i < rows; ++i) EXPECT_TRUE(r[i].view->activeSelf()) << i;
  EXPECT_EQ(r[0].iconView->spriteName, "icons/arrow.left");
  EXPECT_EQ(r[1].iconView->spriteName, "icons/arrow.down");
  EXPECT_EQ(r[2].iconView->spriteName, "icons/arrow.left");
  // More pointers than rows: the extra ones are left out.
  const HeroDialogPointer five[] = {{0, "a"}, {0, "b"}, {0, "c"}, {0, "d"}, {0, "e"}};
  view->Show(five, 3.0f);
  EXPECT_EQ(r[3].textView->text, "d");
  // A phrase afterwards hides the pointers.
  view->Show("Hm.", 1.0f);
  EXPECT_FALSE(view->pointersView.view->activeSelf());
}

TEST(KeyHintsTest, TheDeviceIsTheOneThisFrameCameFrom) {
  const struct {
    const char* what;
    void (*feed)(InputState&);
    // Empty means that the frame brought no news of a device, which lets the hints stay as they
    // are.
    std::optional<InputDevice> device;
  } cases[] = {
      {"nothing", [](InputState&) {}, std::nullopt},
      {"a touch", [](InputState& in) { in.PointerDown(1, PointerKind::Touch, {5, 5}); }, InputDevice::Touch},
      {"a mouse move", [](InputState& in) {
         // The first move only introduces the mouse. The second shifts it from 5 to 9, and that is
         // the movement which counts.
         in.PointerMove(MOUSE_POINTER, PointerKind::Mouse, {5, 5});  // the mouse appears
         in.PointerMove(MOUSE_POINTER, PointerKind::Mouse, {9, 5});
       },
       InputDevice::KeyboardMouse},
      {"a key", [](InputState& in) { in.SetKey(Key::W, true); }, InputDevice::KeyboardMouse},
      {"typed text", [](InputState& in) { in.AddText("a"); }, InputDevice::KeyboardMouse},
      {"a pad button", [](InputState& in) { in.SetGamepadButton(GamepadButton::South, true); }, InputDevice::Gamepad},
      {"a stick pushed", [](InputState& in) { in.SetGamepadAxis(GamepadAxis::LeftX, -0.7f); }, InputDevice::Gamepad},
      {"a stick resting off centre", [](InputState& in) { in.SetGamepadAxis(GamepadAxis::LeftY, 0.3f); }, std::nullopt},
      {"a key and a touch", [](InputState& in) {
         // When two devices speak in one frame, touch wins over the keyboard.
         in.SetKey(Key::Space, true);
         in.PointerDown(1, PointerKind::Touch, {5, 5});
       }, InputDevice::Touch},
      {"a key and a pad button", [](InputState& in) {
         // The pad wins over the keyboard as well, whichever order the events came in here.
         in.SetKey(Key::Space, true);
         in.SetGamepadButton(GamepadButton::Start, true);
       }, InputDevice::Gamepad},
  };
  for (const auto& c : cases) {
    // A fresh state for each case, so that no held key or pointer leaks into the next.
    InputState input;
    c.feed(input);
    EXPECT_EQ(UIKeyHints::DeviceOf(input), c.device) << c.what;
    // A key held from an earlier frame is no news.
    input.NextFrame();
    // A pushed stick is a lasting position, not a press, so it is not expected to fall silent a
    // frame later. The condition also passes over the key with a pad button. The plain pad button
    // is picked by its text, so renaming that case means changing it here too.
    if (c.device != InputDevice::Gamepad || std::string(c.what) == "a pad button") {
      EXPECT_EQ(UIKeyHints::DeviceOf(input), std::nullopt) << c.what << ", a frame later";
    }
  }
}

TEST_F(HudWidgetsTest, EachActionNamesItsKeyOrButton) {
  // Built in the second language to show that the space bar's name is translated, while letters
  // and pad buttons keep theirs.
  Build(1);
  const struct {
    HudAction action;
    const char* key;
    const char* button;
  } cases[] = {{HudAction::Attack, "Пробел", "A"},  {HudAction::Skill, "Q", "X"},      {HudAction::Use, "E", "Y"},
               {HudAction::Inventory, "I", "\u2191"}, {HudAction::StatsPoints, "C", "\u2193"}, {HudAction::Pause, "P", "Start"},
               {HudAction::QuickSlot1, "1", "LB"},  {HudAction::QuickSlot2, "2", "RB"}};
  Runtime& r = game.runtime();
  for (const auto& c : cases) {
    EXPECT_EQ(UIKeyHints::HintText(r, c.action, InputDevice::KeyboardMouse), c.key);
    EXPECT_EQ(UIKeyHints::HintText(r, c.action, InputDevice::Gamepad), c.button);
    EXPECT_EQ(UIKeyHints::HintText(r, c.action, InputDevice::Touch), "");
  }
  // Rebound controls name their new keys; an action without a binding on the device names nothing.
  ControlsConfig custom;
  // The custom list stands alone and is not merged with the defaults: Attack has F and no pad
  // button, so the gamepad hint is empty.
  custom.bindings = {{Control::Attack, Key::F}};
  EXPECT_EQ(UIKeyHints::HintText(r, HudAction::Attack, InputDevice::KeyboardMouse, custom), "F");
  EXPECT_EQ(UIKeyHints::HintText(r, HudAction::Attack, InputDevice::Gamepad, custom), "");
}

TEST_F(HudWidgetsTest, TheHintsFollowTheLastDeviceUsed) {
  Build();
  Node& attackHint = At("Safe/Attack/Hint");
  // The true argument includes inactive nodes, which is needed because the hint is still hidden at
  // this point.
  const UiText* attackText = attackHint.GetComponentInChildren<UiText>(true);
  EXPECT_FALSE(attackHint.activeSelf()) << "nothing on touch";
  // W is not the attack key: a key press of another kind is enough to change the device for all
  // the hints.
  Key(Key::W);
  EXPECT_TRUE(attackHint.activeSelf());
  EXPECT_EQ(attackText->text, "Space");
  // Slots in the scene are numbered from 0, so Slot1 is the second one and carries the key 2.
  EXPECT_EQ(At("Safe/QuickSlots/Slot1/Hint").GetComponentInChildren<UiText>(true)->text, "2");
  game.input().SetGamepadButton(GamepadButton::DPadLeft, true);
  game.Run(1, FRAME);
  // The release frame follows on purpose: the hints must stay with the pad once nothing is pressed
  // any more.
  game.input().SetGamepadButton(GamepadButton::DPadLeft, false);
  game.Run(1, FRAME);
  EXPECT_EQ(attackText->text, "A");
  EXPECT_EQ(At("Safe/Pause/Hint").GetComponentInChildren<UiText>(true)->text, "Start");
  TapAt({5, 400});
  EXPECT_FALSE(attackHint.activeSelf());
  // The integrator may steer it instead.
  hud->keyHints->followInput = false;
  hud->keyHints->SetDevice(InputDevice::Gamepad);
  // This key press would have switched the hints to the keyboard if followInput were still on.
  Key(Key::W);
  EXPECT_EQ(attackText->text, "A");
}

}  // namespace
}  // namespace lf
