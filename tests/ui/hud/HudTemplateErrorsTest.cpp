// A display template with wrong paths and values is reported with its file and field, and the
// widgets still work without the parts they could not find.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/ui/UiTestFixture.h"
#include "ui/hud/UIEquipmentConditionPanel.h"
#include "ui/hud/UIHeroDialogView.h"
#include "ui/hud/UIHeroInfoPanel.h"
#include "ui/hud/UIKeyHints.h"
#include "ui/hud/UIQuickSlotsPanel.h"
#include "ui/registration/UiScreenComponents.h"

namespace lf {
namespace {

// Loads a deliberately broken template and checks both what is reported and what still works. The
// constructor registers the screen components so that the type names in the JSON are known. The
// test writes the file, instantiates it under a log capture, looks for each expected message, then
// calls the widgets with their parts absent. Several of those last calls have no assertion:
// getting through them is the check.
class HudTemplateErrorsTest : public test::UiFixture {
 protected:
  HudTemplateErrorsTest() { RegisterUiScreenComponents(fixture_.registry_); }
};

TEST_F(HudTemplateErrorsTest, WrongPathsAndValuesNameTheFileAndFieldAndTheWidgetsCarryOn) {
  // Plain exists but carries only a UiRect, so paths to it resolve and then lack the wanted
  // widget; Missing, Gone and Nowhere match no node at all. Both kinds of mistake are covered.
  fixture_.WriteContent("templates/BrokenHud.json", R"({
    "name": "BrokenHud",
    "components": [
      {"type": "UiCanvas"},
      {"type": "UIQuickSlotsPanel", "buttons": ["Plain"]},
      {"type": "UIEquipmentConditionPanel", "items": ["Missing"],
       "previewConditions": [{"value": 0.5, "imageColor": "#00ff00"}, {"value": 0.25, "imageColor": "#ff0000"}]},
      {"type": "UIKeyHints", "hints": [{"action": "Jump", "view": "Plain"}, {"action": "Attack", "view": "Gone"}]},
      {"type": "UIHeroDialogView", "canvas": "Nowhere", "phaseView": {"textView": "Plain"}},
      {"type": "UIHeroInfoPanel", "energyNotification": {"animation": "Plain", "soundDelay": {"min": 3, "max": 1}}}
    ],
    "children": [{"name": "Plain", "components": [{"type": "UiRect"}]}]
  })");
  LogCapture capture;
  Node* node = runtime().Instantiate("BrokenHud");
  ASSERT_NE(node, nullptr);
  // Matches part of a line, so neither the order of the messages nor the text around them matters.
  const auto logged = [&](const std::string& part) {
    return std::any_of(capture.lines().begin(), capture.lines().end(),
                       [&](const LogCapture::Line& line) { return line.text.find(part) != std::string::npos; });
  };
  // Components are numbered from zero with UiCanvas as 0, so the quick slots are [1] and the hero
  // panel is [5].
  const std::string file = "templates/BrokenHud.json.components";
  EXPECT_TRUE(logged(file + "[1].buttons[0]: no quick-slot button at \"Plain\""));
  EXPECT_TRUE(logged(file + "[2].items[0]: no image at \"Missing\""));
  // Values must rise through the list: 0.25 after 0.5 faults the second entry, and the first is
  // kept.
  EXPECT_TRUE(logged(file + "[2].previewConditions[1].value: must be greater than the previous entry's"));
  EXPECT_TRUE(logged(file + "[3].hints[0].action: expected one of"));
  EXPECT_TRUE(logged(file + "[3].hints[1]: nothing at \"Gone\""));
  EXPECT_TRUE(logged(file + "[4].canvas: nothing at \"Nowhere\""));
  EXPECT_TRUE(logged(file + "[4].phaseView.textView: \"Plain\" has no such widget"));
  EXPECT_TRUE(logged(file + "[5].energyNotification.animation: no blink animation at \"Plain\""));
  EXPECT_TRUE(logged(file + "[5].energyNotification: soundDelay needs 0 <= min <= max"));

  auto* slots = node->GetComponent<UIQuickSlotsPanel>();
  // A slot whose path gave no button reads as null, so callers have to check for it.
  EXPECT_EQ(slots->button(0), nullptr);
  auto* conditions = node->GetComponent<UIEquipmentConditionPanel>();
  ASSERT_EQ(conditions->previewConditions.size(), 1u);  // the bad entry is left out
  const float wear[] = {0.7f};
  conditions->UpdateView(wear);
  auto* hints = node->GetComponent<UIKeyHints>();
  hints->SetDevice(InputDevice::KeyboardMouse);
  auto* speech = node->GetComponent<UIHeroDialogView>();
  speech->Show("Hm.", 1.0f);
  // The other form of Show takes pointer rows; the template defines none, so this one has nowhere
  // to put its text.
  const HeroDialogPointer pointers[] = {{0, "North"}};
  speech->Show(pointers, 1.0f);
  auto* info = node->GetComponent<UIHeroInfoPanel>();
  // The rejected range is not taken over: min reads 2, not the 3 written in the file.
  EXPECT_FLOAT_EQ(info->energyNotification.soundDelay.min, 2.0f);
  info->SetHealthRate(0.5f);
  info->energyNotification.Play(runtime());
  // Frames run after the calls so that per-frame updates meet the absent parts as well.
  for (int i = 0; i < 10; ++i) Frame();
  speech->Hide();
}

}  // namespace
}  // namespace lf
