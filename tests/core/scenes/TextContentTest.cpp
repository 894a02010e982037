// TextContent: the writers' layout aid reports how much of a text fits its widget and changes nothing.
#include "core/scenes/TextContent.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

class TextContentTest : public ::testing::Test {
 protected:
  TextContentTest()
      : runtime_(test::GameTestRuntime::Options{7, nullptr, [](ComponentRegistry& r) { RegisterTextContentComponents(r); }}) {}

  // Builds a label on a canvas of its own. Constant pixel scaling keeps the given size independent
  // of the screen, so whether a text fits depends only on the text and the box.
  UiText* AddText(const std::string& value, glm::vec2 size) {
    Node* canvasNode = runtime_.scene().CreateNode("Canvas");
    auto* canvas = canvasNode->AddComponent<UiCanvas>();
    canvas->scaling.mode = UiScaleMode::ConstantPixelSize;
    Node* node = runtime_.scene().CreateNode("Label", canvasNode);
    node->AddComponent<UiRect>()->layout = {{0, 0}, {0, 0}, {0, 0}, {10, 10}, size};
    auto* text = node->AddComponent<UiText>();
    text->text = value;
    return text;
  }

  test::GameTestRuntime runtime_;
};

TEST_F(TextContentTest, TheLogTellsHowManyCharactersFitAndTheTextIsLeftAlone) {
  const std::string story = "The lantern flickered as the hero went down the stairs into the dark, counting every step.";
  UiText* small = AddText(story, {120, 30});
  // The text field is left unset, so the component has to use the text widget on its own node.
  auto* content = small->node().AddComponent<TextContent>();
  // The capture must be open before the frame runs, because the report is logged during that
  // frame.
  LogCapture log;
  runtime_.Run(1);
  // The counts are taken from the computed layout rather than written out as numbers, so a change
  // of font metrics does not break the test.
  const TextLayout& layout = small->layout();
  ASSERT_GT(layout.totalCharacters, 0);
  EXPECT_LT(layout.visibleCharacters, layout.totalCharacters) << "a long text in a small box is cut";
  EXPECT_TRUE(log.Contains("Label: " + std::to_string(layout.visibleCharacters) + " of " +
                           std::to_string(layout.totalCharacters) + " characters visible"));
  // The cut exists only in the layout; the full string stays in the widget.
  EXPECT_EQ(small->text, story);
  EXPECT_EQ(content->Report(), "Label: " + std::to_string(layout.visibleCharacters) + " of " +
                                   std::to_string(layout.totalCharacters) + " characters visible");

  UiText* roomy = AddText("Short", {400, 100});
  // This node has no text widget and is pointed at another one. The report carries the name of the
  // text's node, "Label", and not "Writer".
  auto* other = runtime_.scene().CreateNode("Writer")->AddComponent<TextContent>();
  other->text = roomy;
  EXPECT_EQ(other->Report(), "Label: 5 of 5 characters visible");
  // With neither a field nor a widget of its own, the component falls back to its own node's name
  // and must not fail.
  auto* lonely = runtime_.scene().CreateNode("Nothing")->AddComponent<TextContent>();
  EXPECT_EQ(lonely->Report(), "Nothing: no text widget");
}

}  // namespace
}  // namespace lf
