// The display's mini map.
#include "ui/map/UIMiniMap.h"

#include <algorithm>

#include "level/minimap/MiniMapController.h"
#include "level/minimap/TownMap.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiGraphic.h"  // before UiButton.h, which needs it complete
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "ui/framework/UICanvasController.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/map/UIMapScreen.h"
#include "ui/map/UIMapView.h"
#include "ui/map/UITownMapView.h"

namespace lf {

// Decides on each update whether the corner map is drawn and which of its two views is active, the
// floor's or the town's. Update looks up missing scene objects, picks the view, hides the canvas
// while the followed screen is hidden or the enlarged map is open, and refits the square frame
// whenever the map is shown. A tap on the button goes through Open, which raises onOpenPressed and
// then shows the map screen.
void UIMiniMap::Awake() {
  if (UiButton* frame = button.Get()) Track(frame->onClick.Subscribe([this](UiButton&) { Open(); }));
  if (UiCanvas* widget = canvasWidget()) widget->SetEnabled(false);  // until there is a map to show
}

UiCanvas* UIMiniMap::canvasWidget() const {
  if (UiCanvas* set = canvas.Get()) return set;
  return node().GetComponent<UiCanvas>();
}

bool UIMiniMap::shown() const {
  const UiCanvas* widget = canvasWidget();
  return widget && widget->enabled();
}

void UIMiniMap::Open() {
  onOpenPressed.Raise(*this);
  // Searched anew at the tap, as mapScreen_ may still be empty between two of Update's searches.
  if (UIMapScreen* screen = UICanvasController::Find<UIMapScreen>(runtime())) screen->Show();
}

float UIMiniMap::FrameSize(float parentHeight, float topOffset) const {
  // std::clamp needs ordered bounds, so the upper one is raised to minSize if it is lower. With
  // the defaults and the frame's top 20 units down, a parent 300 high gives 140, cut to 116; 240
  // gives 80; 200 gives 40, raised to 72.
  return std::clamp(parentHeight - topOffset - bottomClearance, minSize, std::max(minSize, maxSize));
}

void UIMiniMap::FitFrame() {
  UiRect* rect = frame.Get();
  const Node* parent = rect ? rect->node().parent() : nullptr;
  const UiRect* outer = parent ? parent->GetComponent<UiRect>() : nullptr;
  if (!outer) return;
  // The offset is negated because y grows upwards: a frame 20 units below the top has y = -20.
  const float size = FrameSize(outer->size().y, -rect->layout.anchoredPosition.y);
  rect->layout.sizeDelta = glm::vec2(size);
}

void UIMiniMap::Update(float /*deltaTime*/) {
  const bool followMissing = !follow.empty() && !followed_.Get();
  // One countdown serves all three lookups and runs while any of them is missing. An object lost
  // after a search may therefore take 30 more updates to be looked for again.
  if ((!map_.Get() || !mapScreen_.Get() || followMissing) && searchWait_-- <= 0) {
    if (!map_.Get()) map_ = MiniMapController::Find(runtime());
    if (!mapScreen_.Get()) mapScreen_ = UICanvasController::Find<UIMapScreen>(runtime());
    if (Node* followed = followMissing ? runtime().scene().FindNode(follow) : nullptr) {
      followed_ = followed->GetComponent<UICanvasController>();
    }
    searchWait_ = SEARCH_INTERVAL;  // a scene without a map (the town) is not walked every frame
  }
  const MiniMapController* map = map_.Get();
  const bool floor = map && map->initialized();
  const TownMap* town = runtime().Service<TownMap>();
  // An initialized floor map wins over the town, so at most one of the two views is active.
  const bool inTown = !floor && town && town->hasHero && townView.Get();
  bool show = floor || inTown;
  if (UIMapView* floorView = view.Get(); floorView && floorView->node().activeSelf() != floor) floorView->node().SetActive(floor);
  if (UITownMapView* plan = townView.Get(); plan && plan->node().activeSelf() != inTown) plan->node().SetActive(inTown);
  // Without the followed screen in the scene the map stands alone.
  if (const UICanvasController* screen = followed_.Get(); show && screen) show = screen->show();
  // The enlarged map shows the same: the corner one steps aside while it is open.
  if (const UIMapScreen* screen = mapScreen_.Get(); screen && screen->show()) show = false;
  UiCanvas* widget = canvasWidget();
  if (widget && widget->enabled() != show) widget->SetEnabled(show);
  if (show) FitFrame();
}

void UIMiniMap::Configure(const ComponentConfig& config) {
  ReadComponentReference(config, "view", view, "UIMapView");
  ReadComponentReference(config, "townView", townView, "UITownMapView");
  ReadComponentReference(config, "button", button, "UiButton");
  ReadComponentReference(config, "frame", frame, "UiRect");
  const JsonReader& fields = config.fields();
  maxSize = std::max(1.0f, fields.Float("maxSize", maxSize));
  minSize = std::max(1.0f, fields.Float("minSize", minSize));
  bottomClearance = fields.Float("bottomClearance", bottomClearance);
  ReadComponentReference(config, "canvas", canvas, "UiCanvas");
  follow = config.fields().String("follow", follow);
}

}  // namespace lf
