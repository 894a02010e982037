// The small floor map in a corner of the display: a framed UIMapView that shows itself only on a
// floor whose map has its tiles and while the screen it follows (the heads-up display) is shown,
// and opens the enlarged map screen when tapped or clicked.
#pragma once

#include <string>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class MiniMapController;
class UICanvasController;
class UIMapScreen;
class UIMapView;
class UiButton;
class UiCanvas;

class UIMiniMap : public Component {
 public:
  Weak<UIMapView> view;
  Weak<UiButton> button;     // the frame: a tap opens the map screen
  Weak<UiCanvas> canvas;     // default the one on this node
  // Name of the node whose screen the mini map is shown with ("" : shown whenever there is a map).
  std::string follow = "UIHud";

  // The tap, before the map screen is shown (the player controller may pause the game on it).
  Event<UIMiniMap&> onOpenPressed;

  // Whether the mini map is drawn now.
  bool shown() const;

  // "view" (a node with a UIMapView), "button" (a node with a UiButton), "canvas", "follow".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  UiCanvas* canvasWidget() const;
  void Open();

  static constexpr int SEARCH_INTERVAL = 30;  // frames between looks for the scene's map

  Weak<UICanvasController> followed_;
  Weak<MiniMapController> map_;
  Weak<UIMapScreen> mapScreen_;
  int searchWait_ = 0;
};

}  // namespace lf
