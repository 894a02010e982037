// The enlarged map screen.
#include "ui/map/UIMapScreen.h"

#include <algorithm>

#include "core/localization/Localizator.h"
#include "level/minimap/MiniMapController.h"
#include "level/minimap/TownMap.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UINavigationController.h"
#include "ui/map/UIMapView.h"
#include "ui/map/UITownMapView.h"
#include "ui/screens/ScreenSounds.h"

namespace lf {

// Shows either the floor map or the town plan, chosen afresh each time the screen opens. Show
// looks for an initialized MiniMapController first and a TownMap with a hero second, then sets the
// title, legend, empty text and active view to match. LegendRows decides what the legend says and
// BuildLegend makes its nodes, so the two kinds of map share one layout. The close button raises
// onCloseClicked before closing; calling Close directly does not raise it.
void UIMapScreen::Awake() {
  UICanvasController::Awake();
  if (UIActionButton* close = closeButton.Get()) {
    Track(close->onClick().Subscribe([this](UiButton&) {
      onCloseClicked.Raise(*this);
      Close();
    }));
  }
  Localize(false);
}

// There is no default label, so compilers that check enum switches can point out a new room type;
// a value without a case falls through to the default tag.
std::string UIMapScreen::RoomTag(Data::Room::Type type) {
  switch (type) {
    case Data::Room::Type::Start: return "map.room.start";
    case Data::Room::Type::Boss: return "map.room.boss";
    case Data::Room::Type::Exit: return "map.room.exit";
    case Data::Room::Type::Key: return "map.room.key";
    case Data::Room::Type::Special: return "map.room.special";
    case Data::Room::Type::Default: break;
  }
  return "map.room.default";
}

void UIMapScreen::Localize(bool town) {
  Runtime& r = runtime();
  if (UiText* text = title.Get()) text->text = Localizator::GetTextByTag(r, town ? TOWN_TITLE_TAG : TITLE_TAG);
  if (UIActionButton* close = closeButton.Get()) close->SetText(Localizator::GetTextByTag(r, CLOSE_TAG));
  if (UiText* text = emptyText.Get()) text->text = Localizator::GetTextByTag(r, EMPTY_TAG);
}

// The town's rows are fixed and take their colours from the plan view, so the legend matches what
// it draws. The floor's rows follow the controller's icons, all in legendColor. Without a town
// view or a controller the list is empty.
std::vector<UIMapScreen::LegendRow> UIMapScreen::LegendRows(bool town) const {
  std::vector<LegendRow> rows;
  if (town) {
    const UITownMapView* plan = townView.Get();
    if (!plan) return rows;
    rows.push_back({"map/icon.hero", "map.town.hero", plan->heroColor});
    rows.push_back({"map/icon.quest", "map.town.quest", plan->markerColor});
    rows.push_back({"map/icon.entrance", "map.town.entrance", plan->wayColor});
    rows.push_back({"map/icon.door", "map.town.door", plan->wayColor});
    rows.push_back({"map/icon.exit", "map.town.portal", plan->wayColor});
    return rows;
  }
  if (const MiniMapController* map = MiniMapController::Find(runtime())) {
    for (const MiniMap::Icon& icon : map->icons) rows.push_back({icon.texture, RoomTag(icon.type), legendColor});
  }
  return rows;
}

void UIMapScreen::BuildLegend(const std::vector<LegendRow>& rows) {
  // The rows of the last opening are removed first, even when there is no legend node to fill. The
  // references are weak, so a row that is already gone is skipped.
  for (const Weak<Node>& row : legendRows_) {
    if (Node* n = row.Get()) n->Destroy();
  }
  legendRows_.clear();
  Node* parent = legend.Get();
  if (!parent) return;
  Scene& scene = runtime().scene();
  float top = 0.0f;
  for (const LegendRow& entry : rows) {
    Node* row = scene.CreateNode("Row", parent);
    auto* rect = row->AddComponent<UiRect>();
    rect->layout.anchorMin = {0.0f, 1.0f};
    rect->layout.anchorMax = {1.0f, 1.0f};
    rect->layout.pivot = {0.5f, 1.0f};
    // Rows hang from the legend's top edge, each one row height lower: at a height of 30 the third
    // row sits at -60.
    rect->layout.anchoredPosition = {0.0f, -top};
    rect->layout.sizeDelta = {0.0f, legendRowHeight};
    Node* picture = scene.CreateNode("Icon", row);
    auto* pictureRect = picture->AddComponent<UiRect>();
    pictureRect->layout.anchorMin = pictureRect->layout.anchorMax = {0.0f, 0.5f};
    pictureRect->layout.pivot = {0.0f, 0.5f};
    pictureRect->layout.sizeDelta = glm::vec2(legendRowHeight * 0.8f);
    auto* image = picture->AddComponent<UiImage>();
    image->spriteName = entry.sprite;
    image->color = entry.color;
    // The picture is decoration and must not catch pointer input.
    image->raycastTarget = false;
    Node* label = scene.CreateNode("Text", row);
    auto* labelRect = label->AddComponent<UiRect>();
    labelRect->layout.anchorMin = {0.0f, 0.0f};
    labelRect->layout.anchorMax = {1.0f, 1.0f};
    // Leaves room for the icon on the left. At a row height of 30 the icon is 24 wide, and the
    // label is 36 narrower than the row and shifted right by 18, which with a centred pivot keeps
    // its right edge on the row's.
    labelRect->layout.sizeDelta = {-legendRowHeight * 1.2f, 0.0f};
    labelRect->layout.anchoredPosition = {legendRowHeight * 0.6f, 0.0f};
    auto* text = label->AddComponent<UiText>();
    text->text = Localizator::GetTextByTag(runtime(), entry.tag);
    text->fontSize = legendFontSize;
    text->color = legendColor;
    text->vertical = VerticalAlign::Middle;
    legendRows_.push_back(row);
    top += legendRowHeight;
  }
}

void UIMapScreen::Show() {
  // Checked before anything is touched, so showing a screen that is already on the stack neither
  // rebuilds the legend nor replays the sound.
  if (const UINavigationController* stack = navigation(); stack && stack->Contains(*this)) return;
  const MiniMapController* map = MiniMapController::Find(runtime());
  const bool hasMap = map && map->initialized();
  const TownMap* plan = runtime().Service<TownMap>();
  // The floor map wins when both exist. The town plan also needs a known hero and a town view to
  // draw it; otherwise the empty text is shown.
  const bool town = !hasMap && plan && plan->hasHero && townView.Get();
  Localize(town);  // the language may have changed since the screen was made
  BuildLegend(LegendRows(town));
  if (UiText* text = emptyText.Get()) text->node().SetActive(!hasMap && !town);
  if (UIMapView* shown = view.Get()) {
    // Set on every opening, both on and off, because the last one may have shown the other map.
    // Layout runs even for the view just switched off.
    shown->node().SetActive(hasMap);
    shown->Layout();
  }
  if (UITownMapView* shown = townView.Get()) {
    shown->node().SetActive(town);
    shown->Layout();
  }
  ScreenSounds::Play(runtime(), showClip);
  UICanvasController::Show();
}

void UIMapScreen::Close() {
  ScreenSounds::Play(runtime(), hideClip);
  UICanvasController::Close();
}

void UIMapScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& fields = config.fields();
  ReadComponentReference(config, "title", title, "UiText");
  ReadComponentReference(config, "emptyText", emptyText, "UiText");
  ReadComponentReference(config, "closeButton", closeButton, "UIActionButton");
  ReadComponentReference(config, "view", view, "UIMapView");
  ReadComponentReference(config, "townView", townView, "UITownMapView");
  showClip = fields.String("showClip", showClip);
  hideClip = fields.String("hideClip", hideClip);
  ReadNodeReference(config, "legend", legend);
  // Held to at least 1, so a configured 0 or negative height cannot stack the rows on one spot or
  // make them climb.
  legendRowHeight = std::max(1.0f, fields.Float("legendRowHeight", legendRowHeight));
  legendFontSize = std::max(1.0f, fields.Float("legendFontSize", legendFontSize));
  legendColor = fields.Color("legendColor", legendColor);
}

}  // namespace lf
