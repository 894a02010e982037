// Laying the town's plan out as interface images.
#include "ui/map/UITownMapView.h"

#include <algorithm>
#include <string>

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "ui/map/MapTiles.h"

namespace lf {

namespace {

// Turns the town's plan into pooled images: flat rectangles for ground and buildings, fixed-size
// signs for doors, entrances and the portal, quest markers with a backing, and the hero. Unless
// the canvas is disabled, each late update runs Layout, which picks the frame for the hero's
// position, computes the fit from plan to view, adds missing images and sends the visible ones
// through Place. Images with nothing to show are deactivated and kept for a later layout.
const char* SignSprite(TownMap::Kind kind) {
  switch (kind) {
    case TownMap::Kind::Door: return "map/icon.door";
    case TownMap::Kind::Entrance: return "map/icon.entrance";
    case TownMap::Kind::Portal: return "map/icon.exit";
    case TownMap::Kind::Ground:
    case TownMap::Kind::Building: break;
  }
  return "";
}

// A kind added later counts as a sign here, so it also needs its own case in SignSprite to get a
// sprite name.
bool IsSign(TownMap::Kind kind) { return kind != TownMap::Kind::Ground && kind != TownMap::Kind::Building; }

}  // namespace

void UITownMapView::Start() { EnsureMapTiles(runtime()); }

const TownMap* UITownMapView::map() const {
  const TownMap* plan = runtime().Service<TownMap>();
  return plan && plan->hasHero ? plan : nullptr;
}

UiImage* UITownMapView::MakeImage(const char* name, Node& parent) {
  Node* made = runtime().scene().CreateNode(name, &parent);
  made->AddComponent<UiRect>();
  auto* image = made->AddComponent<UiImage>();
  image->raycastTarget = false;
  return image;
}

void UITownMapView::Place(UiImage& image, const glm::vec2& at, const glm::vec2& size) const {
  if (UiRect* rect = image.node().GetComponent<UiRect>()) {
    // Anchors and pivot in the middle make the position an offset from the centre of the view to
    // the centre of the image.
    rect->layout.anchorMin = rect->layout.anchorMax = glm::vec2(0.5f);
    rect->layout.pivot = glm::vec2(0.5f);
    rect->layout.anchoredPosition = at;
    rect->layout.sizeDelta = size;
  }
  // Pooled images stay inactive after Hide or after a layout that skipped them, so placing one has
  // to switch it on again.
  image.node().SetActive(true);
}

void UITownMapView::Hide() {
  for (auto* list : {&shapes_, &markerBacks_, &markers_}) {
    for (const Weak<UiImage>& image : *list) {
      if (UiImage* i = image.Get()) i->node().SetActive(false);
    }
  }
  if (UiImage* i = hero_.Get()) i->node().SetActive(false);
}

void UITownMapView::LateUpdate(float /*deltaTime*/) {
  if (const UiCanvas* canvas = CanvasOf(node()); canvas && !canvas->enabled()) return;
  Layout();
}

void UITownMapView::Layout() {
  const TownMap* plan = map();
  const UiRect* view = node().GetComponent<UiRect>();
  if (!plan || !view) {
    Hide();
    return;
  }
  // The hero's position picks the frame, and everything below is tested against it and placed
  // through the fit, so both are renewed before any image is touched.
  frame_ = plan->Frame(plan->hero);
  fit_ = TownMap::FitInto(frame_, view->size());
  // Shapes first and the hero last: children draw in order, so the hero is never covered (the plan
  // is made whole by the town's map, so nothing is added after the hero's image).
  while (shapes_.size() < plan->shapes.size()) shapes_.emplace_back(MakeImage("Shape", node()));
  // Backs and markers grow in pairs, so one index serves both lists, and each back is made first
  // to draw beneath its marker.
  while (markers_.size() < plan->markers.size()) {
    markerBacks_.emplace_back(MakeImage("MarkerBack", node()));
    markers_.emplace_back(MakeImage("Marker", node()));
  }
  if (!hero_.Get()) hero_ = MakeImage("Hero", node());
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    UiImage* image = shapes_[i].Get();
    if (!image) continue;
    // The index is tested first, so a pool longer than the plan never reads past the plan's end.
    if (i >= plan->shapes.size() || !plan->shapes[i].rect.Near(frame_, 0.0f)) {
      image->node().SetActive(false);
      continue;
    }
    const TownMap::Shape& shape = plan->shapes[i];
    // Signs keep their size in canvas units whatever the fit, while ground and buildings scale
    // with it: at scale 4 a 10 by 6 building covers 40 by 24 units and a door stays at 14.
    if (IsSign(shape.kind)) {
      image->spriteName = SignSprite(shape.kind);
      image->color = wayColor;
      Place(*image, fit_.ToView(shape.rect.centre()), glm::vec2(signSize));
    } else {
      // The same image may have served as a sign in an earlier layout, so its old sprite name has
      // to go.
      image->spriteName.clear();
      image->color = shape.kind == TownMap::Kind::Ground ? groundColor : buildingColor;
      Place(*image, fit_.ToView(shape.rect.centre()), shape.rect.size() * fit_.scale);
    }
  }
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    UiImage* back = markerBacks_[i].Get();
    UiImage* mark = markers_[i].Get();
    // Quest markers outside the hero's current frame are hidden, not held at its edge.
    const bool shown = i < plan->markers.size() && plan->markers[i].shown && frame_.Contains(plan->markers[i].position);
    if (!shown) {
      if (back) back->node().SetActive(false);
      if (mark) mark->node().SetActive(false);
      continue;
    }
    const glm::vec2 at = fit_.ToView(plan->markers[i].position);
    if (back) {
      back->spriteName = "icons/disc";  // a dark halo, so the gold reads on ground and roofs alike
      back->color = markerBackColor;
      // At the default marker size of 18 the backing is 23.4 units wide, which leaves a rim of 2.7
      // on each side.
      Place(*back, at, glm::vec2(markerSize * 1.3f));
    }
    if (mark) {
      mark->spriteName = "map/icon.quest";
      mark->color = markerColor;
      Place(*mark, at, glm::vec2(markerSize));
    }
  }
  if (UiImage* hero = hero_.Get()) {
    hero->spriteName = "map/icon.hero";
    hero->color = heroColor;
    Place(*hero, fit_.ToView(plan->hero), glm::vec2(heroSize));
  }
}

void UITownMapView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  groundColor = f.Color("groundColor", groundColor);
  buildingColor = f.Color("buildingColor", buildingColor);
  wayColor = f.Color("wayColor", wayColor);
  markerColor = f.Color("markerColor", markerColor);
  markerBackColor = f.Color("markerBackColor", markerBackColor);
  heroColor = f.Color("heroColor", heroColor);
  // Sizes below one unit, zero and negative ones included, are raised to 1, so a setting cannot
  // shrink an image to nothing.
  signSize = std::max(1.0f, f.Float("signSize", signSize));
  markerSize = std::max(1.0f, f.Float("markerSize", markerSize));
  heroSize = std::max(1.0f, f.Float("heroSize", heroSize));
}

}  // namespace lf
