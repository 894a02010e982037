// A headless interface: a runtime with the toolkit's components, a screen, an input state fed by
// the test, the text service, the null renderer behind a RenderScene, the event system and the
// UI renderer. Frame() runs one frame of the loop and draws it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/RuntimeTestFixture.h"
#include "platform/input/InputState.h"
#include "platform/render/NullRenderer.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/Node.h"
#include "platform/text/TextService.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiScreen.h"

namespace lf::test {

inline UiRectLayout Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
// A fixed-size rectangle with its bottom-left at (x, y) of the parent's bottom-left.
inline UiRectLayout At(float x, float y, float width, float height) {
  return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {width, height}};
}

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME_TIME = 1.0f / 60.0f;

  explicit UiFixture(NullRendererMode mode = NullRendererMode::Record) : renderer(mode) {
    RegisterUiComponents(fixture_.registry_);
    Runtime& r = runtime();
    r.SetService<UiScreen>(&screen);
    r.SetService<InputState>(&input);
    r.SetService<TextService>(&text);
    renderScene_ = std::make_unique<RenderScene>(r, renderer);
    events_ = std::make_unique<UiEventSystem>(r);
    uiRenderer_ = std::make_unique<UiRenderer>(r, *renderScene_);
  }
  ~UiFixture() override {
    uiRenderer_.reset();
    events_.reset();
    renderScene_.reset();
  }

  Runtime& runtime() { return fixture_.runtime(); }
  UiEventSystem& events() { return *events_; }
  UiRenderer& uiRenderer() { return *uiRenderer_; }

  // A canvas of constant pixel size (one unit per pixel) unless a scaling is given.
  UiCanvas* AddCanvas(const std::string& name, int sortOrder = 0) {
    Node* node = runtime().scene().CreateNode(name);
    auto* canvas = node->AddComponent<UiCanvas>();
    canvas->scaling.mode = UiScaleMode::ConstantPixelSize;
    canvas->sortOrder = sortOrder;
    return canvas;
  }
  Node* AddWidget(Node& parent, const std::string& name, const UiRectLayout& layout) {
    Node* node = runtime().scene().CreateNode(name, &parent);
    node->AddComponent<UiRect>()->layout = layout;
    return node;
  }
  UiImage* AddImage(Node& parent, const std::string& name, const UiRectLayout& layout, glm::vec4 color = glm::vec4(1)) {
    auto* image = AddWidget(parent, name, layout)->AddComponent<UiImage>();
    image->color = color;
    return image;
  }

  // One frame: the loop (events are read before Update), drawing, then the input's next frame.
  void Frame(float seconds = FRAME_TIME) {
    runtime().Frame(seconds);
    renderScene_->Render(glm::ivec2(screen.size));
    input.NextFrame();
  }
  const std::vector<ScreenQuad>& quads() const { return renderer.lastFrame().screenQuads; }

  // A tap inside one frame.
  void Tap(glm::vec2 at, PointerId id = 1) {
    input.PointerDown(id, PointerKind::Touch, at);
    input.PointerUp(id, at);
    Frame();
  }

  RuntimeFixture fixture_;
  UiScreen screen{{800.0f, 600.0f}, UiScreen::DEFAULT_DPI, {}};
  InputState input;
  TextService text;
  NullRenderer renderer;

 private:
  std::unique_ptr<RenderScene> renderScene_;
  std::unique_ptr<UiEventSystem> events_;
  std::unique_ptr<UiRenderer> uiRenderer_;
};

}  // namespace lf::test
