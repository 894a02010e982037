// A screen template with a reference to a node that lacks the wanted widget is reported with its
// file and field, and the screen still works without that part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenFixture.h"
#include "platform/log/Log.h"
#include "ui/registration/UiScreenComponents.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf {
namespace {

class TemplateErrorsTest : public test::ScreenFixture {
 protected:
  TemplateErrorsTest() { RegisterUiScreenComponents(fixture_.registry_); }
};

TEST_F(TemplateErrorsTest, AWrongReferenceNamesTheFileAndFieldAndTheScreenStillWorks) {
  fixture_.WriteContent("templates/BrokenPause.json", R"({
    "name": "BrokenPause",
    "components": [
      {"type": "UiCanvas"},
      {"type": "UIPauseScreen", "resumeButton": "Plain", "appearAnimation": "Plain",
       "panel": "Plain"},
      {"type": "UIAlphaAnimation", "animationCurve": "Bouncy"}
    ],
    "children": [{"name": "Plain", "components": [{"type": "UiRect"}]}]
  })");
  LogCapture capture;
  Node* node = runtime().Instantiate("BrokenPause");
  ASSERT_NE(node, nullptr);
  const auto logged = [&](const std::string& part) {
    return std::any_of(capture.lines().begin(), capture.lines().end(),
                       [&](const LogCapture::Line& line) { return line.text.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(logged("templates/BrokenPause.json.components[1].resumeButton: the node \"Plain\" has no action button"));
  EXPECT_TRUE(logged("templates/BrokenPause.json.components[1].appearAnimation: the node \"Plain\" has no screen animation"));
  EXPECT_TRUE(logged("templates/BrokenPause.json.components[2].animationCurve: expected one of"));

  auto* pause = node->GetComponent<UIPauseScreen>();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->resumeButton.Get(), nullptr);
  pause->Show();  // free-standing: only its events; nothing to localise or animate
  Frame();
  int called = 0;
  pause->Hide([&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(node->Find("Plain")->activeSelf());
}

}  // namespace
}  // namespace lf
