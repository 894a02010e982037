// The display's mini map.
#include "ui/map/UIMiniMap.h"

#include "level/minimap/MiniMapController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiGraphic.h"  // before UiButton.h, which needs it complete
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "ui/framework/UICanvasController.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/map/UIMapScreen.h"
#include "ui/map/UIMapView.h"

namespace lf {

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
  if (UIMapScreen* screen = UICanvasController::Find<UIMapScreen>(runtime())) screen->Show();
}

void UIMiniMap::Update(float /*deltaTime*/) {
  const bool followMissing = !follow.empty() && !followed_.Get();
  if ((!map_.Get() || !mapScreen_.Get() || followMissing) && searchWait_-- <= 0) {
    if (!map_.Get()) map_ = MiniMapController::Find(runtime());
    if (!mapScreen_.Get()) mapScreen_ = UICanvasController::Find<UIMapScreen>(runtime());
    if (Node* followed = followMissing ? runtime().scene().FindNode(follow) : nullptr) {
      followed_ = followed->GetComponent<UICanvasController>();
    }
    searchWait_ = SEARCH_INTERVAL;  // a scene without a map (the town) is not walked every frame
  }
  const MiniMapController* map = map_.Get();
  bool show = map && map->initialized();
  // Without the followed screen in the scene the map stands alone.
  if (const UICanvasController* screen = followed_.Get(); show && screen) show = screen->show();
  // The enlarged map shows the same: the corner one steps aside while it is open.
  if (const UIMapScreen* screen = mapScreen_.Get(); screen && screen->show()) show = false;
  UiCanvas* widget = canvasWidget();
  if (widget && widget->enabled() != show) widget->SetEnabled(show);
}

void UIMiniMap::Configure(const ComponentConfig& config) {
  ReadComponentReference(config, "view", view, "UIMapView");
  ReadComponentReference(config, "button", button, "UiButton");
  ReadComponentReference(config, "canvas", canvas, "UiCanvas");
  follow = config.fields().String("follow", follow);
}

}  // namespace lf
