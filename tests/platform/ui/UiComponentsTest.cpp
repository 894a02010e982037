// The toolkit's components read from a template: a pause screen with a dimmed background, a
// button with a label, a name field and a cooldown sweep; bad fields are reported by path.
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "platform/log/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiSafeArea.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTween.h"

namespace lf {
namespace {

// Writes JSON templates as content files, has the runtime build node trees from them, and compares
// the resulting components and the captured log with the JSON. The good template must load without
// a log line and then work as a live screen, with its layout, its tween and its button's clicks.
// The broken one must still give a tree, with a message for the wrong fields. In both tests the
// file has to be written and the log capture started before Instantiate, since loading is what
// reads the one and fills the other.
const char* const PAUSE_SCREEN = R"({
  "name": "PauseScreen",
  "components": [
    {"type": "UiCanvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": {"x": 800, "y": 600},
     "matchWidthOrHeight": 1, "sortOrder": 10},
    {"type": "UiCanvasGroup", "alpha": 0, "blocksRaycasts": false},
    {"type": "UiTween", "property": "Alpha", "from": 0, "to": 1, "duration": 0.25, "ease": "Linear", "playOnEnable": true}
  ],
  "children": [
    {"name": "Dim", "components": [
      {"type": "UiRect", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}},
      {"type": "UiImage", "color": "#00000080"}]},
    {"name": "Safe", "components": [
      {"type": "UiRect", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}},
      {"type": "UiSafeArea"}],
     "children": [
      {"name": "Resume", "components": [
        {"type": "UiRect", "anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
         "anchoredPosition": {"x": 0, "y": 40}, "sizeDelta": {"x": 240, "y": 64}},
        {"type": "UiImage", "color": "#3a6ea5"},
        {"type": "UiButton", "pressedTint": "#c0c0c0"}],
       "children": [
        {"name": "Label", "components": [
          {"type": "UiRect", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}},
          {"type": "UiText", "text": "Resume", "fontSize": 28, "horizontal": "Center", "vertical": "Middle"}]}]},
      {"name": "Name", "components": [
        {"type": "UiRect", "anchoredPosition": {"x": 0, "y": -40}, "sizeDelta": {"x": 240, "y": 40}},
        {"type": "UiInputField", "maxLength": 10, "placeholder": "Hero's name", "textView": "Safe/Name/Text",
         "placeholderView": "Safe/Name/Hint"}],
       "children": [
        {"name": "Text", "components": [{"type": "UiText", "fontSize": 24}]},
        {"name": "Hint", "components": [{"type": "UiText", "fontSize": 24, "color": "#ffffff80"}]}]},
      {"name": "Cooldown", "components": [
        {"type": "UiRect", "anchorMin": {"x": 1, "y": 0}, "anchorMax": {"x": 1, "y": 0}, "pivot": {"x": 1, "y": 0},
         "anchoredPosition": {"x": -20, "y": 20}, "sizeDelta": {"x": 96, "y": 96}},
        {"type": "UiImage", "color": "#000000a0", "imageType": "Filled", "fillMethod": "Radial360",
         "fillOrigin": "Top", "fillAmount": 0.25, "raycastTarget": false}]}]}
  ]
})";

class UiComponentsTest : public test::UiFixture {};

TEST_F(UiComponentsTest, BuildsAScreenFromATemplate) {
  fixture_.WriteContent("templates/PauseScreen.json", PAUSE_SCREEN);
  // Twice the reference resolution on both axes (1600 / 800 and 1200 / 600), so a unit of the
  // template is two pixels in the numbers below.
  screen.size = {1600, 1200};
  LogCapture log;
  Node* root = runtime().Instantiate("PauseScreen");
  ASSERT_NE(root, nullptr);
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

  const UiCanvas* canvas = root->GetComponent<UiCanvas>();
  EXPECT_EQ(canvas->sortOrder, 10);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  auto* resume = root->Find("Safe/Resume")->GetComponent<UiButton>();
  // 0xc0 is 192, and a colour written without an alpha pair comes out opaque.
  EXPECT_EQ(resume->pressedTint, glm::vec4(192.0f / 255.0f, 192.0f / 255.0f, 192.0f / 255.0f, 1.0f));
  const ScreenRect button = *root->Find("Safe/Resume")->GetComponent<UiRect>()->screenRect();
  // The button is 240 × 64 units, so 480 × 128 pixels. Centred on x = 800, its left edge is at
  // 560.
  EXPECT_FLOAT_EQ(button.x, 800 - 240);
  // The anchored y of 40 units goes upwards while pixels count downwards: the centre is 80 pixels
  // above 600, and the top edge another 64 above that, at 456.
  EXPECT_FLOAT_EQ(button.y, 600 - 80 - 64);
  auto* field = root->Find("Safe/Name")->GetComponent<UiInputField>();
  EXPECT_EQ(field->maxLength, 10);
  // The template gives Hint no text of its own. The words come from the field's placeholder,
  // passed on through placeholderView.
  EXPECT_EQ(root->Find("Safe/Name/Hint")->GetComponent<UiText>()->text, "Hero's name");
  const auto* cooldown = root->Find("Safe/Cooldown")->GetComponent<UiImage>();
  EXPECT_EQ(cooldown->type, UiImageType::Filled);
  EXPECT_EQ(cooldown->fill.method, UiFillMethod::Radial360);
  EXPECT_EQ(cooldown->fill.origin, UiFillOrigin::Top);
  EXPECT_FALSE(cooldown->raycastTarget);
  EXPECT_TRUE(root->Find("Safe/Resume/Label")->GetComponent<UiText>()->horizontal == HorizontalAlign::Center);

  // Fading in, the screen lets touches through; once shown it takes them.
  int clicks = 0;
  Subscription click = resume->onClick.Subscribe([&](UiButton&) { ++clicks; });
  // y = 488 lies within the button, which spans 456 to 584, so a missing click is not a missed
  // target.
  Tap({800, 600 - 80 - 32});
  EXPECT_EQ(clicks, 0);
  // The tween drives alpha alone, so taking touches has to be switched on separately.
  root->GetComponent<UiCanvasGroup>()->blocksRaycasts = true;
  // The tween lasts 0.25 seconds, and the frames must add up to at least that for alpha to end at
  // 1.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(root->GetComponent<UiCanvasGroup>()->alpha, 1.0f);
  Tap({800, 600 - 80 - 32});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiComponentsTest, ReportsBadFieldsByPath) {
  // Four fields are wrong in different ways: an unknown enum name, a size below zero, a word that
  // suits vertical but not horizontal, and a path whose first node exists but whose second does
  // not.
  fixture_.WriteContent("templates/Broken.json", R"({"name": "Broken", "components": [
    {"type": "UiCanvas", "scaleMode": "Stretchy"}],
    "children": [{"name": "Label", "components": [{"type": "UiText", "fontSize": -3, "horizontal": "Middle"}]},
                 {"name": "Field", "components": [{"type": "UiInputField", "textView": "Label/Nope"}]}]})");
  LogCapture log;
  Node* root = runtime().Instantiate("Broken");
  // Bad fields are reported without giving up the tree, and the checks below need its nodes.
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(log.Contains("templates/Broken.json.components[0].scaleMode: expected one of \"ConstantPixelSize\", "
                           "\"ScaleWithScreenSize\", \"ConstantPhysicalSize\""));
  EXPECT_TRUE(log.Contains("templates/Broken.json.children[0].components[0].fontSize: expected a size above 0"));
  EXPECT_TRUE(log.Contains("templates/Broken.json.children[0].components[0].horizontal: expected one of \"Left\", "
                           "\"Center\", \"Right\""));
  EXPECT_TRUE(log.Contains("templates/Broken.json.children[1].components[0].textView: no node at path \"Label/Nope\""));
  // A rejected value leaves the field as it was: "Stretchy" does not change the mode, and -3 does
  // not replace the font size of 20.
  EXPECT_EQ(root->GetComponent<UiCanvas>()->scaling.mode, UiScaleMode::ConstantPhysicalSize);
  EXPECT_FLOAT_EQ(root->Find("Label")->GetComponent<UiText>()->fontSize, 20.0f);
}

}  // namespace
}  // namespace lf
