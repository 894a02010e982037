// Screens built in code on the headless interface: a navigation controller, screens on canvases of
// one unit per pixel, and a screen that records its events and answers the back key.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/UiTestFixture.h"
#include "ui/framework/UICanvasController.h"
#include "ui/framework/UINavigationController.h"

namespace lf::test {

// A screen that logs what happens to it and, when asked, closes itself on the back key.
class RecordingScreen : public UICanvasController {
 public:
  std::vector<std::string>* log = nullptr;
  bool wantsEscape = false;
  bool closeOnEscape = true;
  int escapes = 0;

  void ViewWillAppear() override {
    Note("will-appear");
    UICanvasController::ViewWillAppear();
  }
  void ViewDidAppear() override { Note("did-appear"); }
  void ViewWillDisappear() override {
    Note("will-disappear");
    UICanvasController::ViewWillDisappear();
  }
  void ViewDidDisappear() override { Note("did-disappear"); }

 protected:
  bool handleEscapeButton() const override { return wantsEscape; }
  void OnEscapeButton() override {
    ++escapes;
    Note("escape");
    if (closeOnEscape) Close();
  }

 private:
  void Note(const std::string& what) {
    if (log) log->push_back(node().name() + ":" + what);
  }
};

class ScreenFixture : public UiFixture {
 protected:
  UINavigationController* AddNavigation(UIController* defaultScreen = nullptr) {
    Scene& scene = runtime().scene();
    scene.BeginBuild();
    Node* node = scene.CreateNode("Navigation");
    auto* navigation = node->AddComponent<UINavigationController>();
    navigation->defaultController = defaultScreen;
    scene.EndBuild();
    return navigation;
  }

  // A screen on its own canvas, hidden until shown; its rootControler is set before it awakes.
  template <typename T = RecordingScreen>
  T* AddScreen(const std::string& name, UIController* root, int sortOrder = 0) {
    Scene& scene = runtime().scene();
    scene.BeginBuild();
    UiCanvas* canvas = AddCanvas(name, sortOrder);
    auto* screen = canvas->node().template AddComponent<T>();
    screen->rootControler = root;
    if constexpr (std::is_base_of_v<RecordingScreen, T>) screen->log = &log;
    scene.EndBuild();
    return screen;
  }

  std::vector<std::string> log;
};

}  // namespace lf::test
