// The interface behind a renderer that shows nothing (the headless game): no quads are built,
// yet what the game reads from the interface (hits, rectangles, text layouts) stays as drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace lf {
namespace {

using test::At;

class UiHeadlessTest : public test::UiFixture {
 protected:
  UiHeadlessTest() : UiFixture(NullRendererMode::Discard) {
    RenderScene* scene = runtime().Service<RenderScene>();
    subscription_ = scene->onBuildFrame.Subscribe([this](RenderFrame& frame) { quadsBuilt += frame.screenQuads.size(); });
  }

  std::size_t quadsBuilt = 0;

 private:
  Subscription subscription_;
};

TEST_F(UiHeadlessTest, NothingIsDrawnButTouchesAndLayoutsAreAsOnScreen) {
  UiCanvas* canvas = AddCanvas("Hud");
  UiImage* image = AddImage(canvas->node(), "Use", At(100, 400, 200, 100));  // pixels (100, 100)–(300, 200)
  auto* button = image->node().AddComponent<UiButton>();
  std::vector<std::string> clicks;
  Subscription click = button->onClick.Subscribe([&](UiButton&) { clicks.push_back("Use"); });
  auto* label = AddWidget(image->node(), "Label", test::Stretch())->AddComponent<UiText>();
  label->text = "Use the lever";

  Frame();
  Tap({150, 150});
  EXPECT_EQ(clicks, std::vector<std::string>{"Use"});
  EXPECT_FALSE(events().Raycast({350, 150}));
  const std::optional<ScreenRect> rect = ScreenRectOf(label->node());
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->x, 100.0f);
  EXPECT_EQ(rect->width, 200.0f);
  EXPECT_FALSE(label->layout().lines.empty());

  EXPECT_EQ(quadsBuilt, 0u);
  EXPECT_EQ(renderer.framesRendered(), 2u);
  EXPECT_EQ(renderer.textureCount(), 0u);  // not even the glyph atlas is uploaded
}

}  // namespace
}  // namespace lf
