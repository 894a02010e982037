// The small map in a corner of the display: on a floor a framed UIMapView of the visited rooms, in
// the town a UITownMapView of the town's plan. It shows itself only where there is a map to show
// (a floor whose map has its tiles, a town whose map has the hero) and while the screen it follows
// (the heads-up display) is shown, and opens the enlarged map screen when tapped or clicked.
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
class UITownMapView;
class UiButton;
class UiCanvas;
class UiRect;

class UIMiniMap : public Component {
 public:
  Weak<UIMapView> view;
  Weak<UITownMapView> townView;  // none: the town shows no corner map
  Weak<UiButton> button;     // the frame: a tap opens the map screen
  Weak<UiCanvas> canvas;     // default the one on this node
  // Name of the node whose screen the mini map is shown with ("" : shown whenever there is a map).
  std::string follow = "UIHud";
  // The frame's square (its top edge anchored) shrinks on short canvases so that it keeps
  // bottomClearance units above the bottom of its parent, where the display's attack and skill
  // buttons are; never below minSize (a finger's width) nor above maxSize. None: left as authored.
  Weak<UiRect> frame;
  float maxSize = 116.0f;
  float minSize = 72.0f;
  float bottomClearance = 140.0f;

  // The tap, before the map screen is shown (the player controller may pause the game on it).
  Event<UIMiniMap&> onOpenPressed;

  // Whether the mini map is drawn now.
  bool shown() const;

  // The frame's edge for a parent of that height, frame top at topOffset below the parent's top.
  float FrameSize(float parentHeight, float topOffset) const;

  // "view" (a node with a UIMapView), "townView" (a node with a UITownMapView), "frame" (a node
  // with a UiRect), "maxSize", "minSize", "bottomClearance", "button" (a node with a UiButton), "canvas", "follow".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  UiCanvas* canvasWidget() const;
  void Open();
  void FitFrame();

  static constexpr int SEARCH_INTERVAL = 30;  // frames between looks for the scene's map

  Weak<UICanvasController> followed_;
  Weak<MiniMapController> map_;
  Weak<UIMapScreen> mapScreen_;
  int searchWait_ = 0;
};

}  // namespace lf
