// The enlarged map screen.
#include "ui/map/UIMapScreen.h"

#include <algorithm>

#include "core/localization/Localizator.h"
#include "level/minimap/MiniMapController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UINavigationController.h"
#include "ui/map/UIMapView.h"
#include "ui/screens/ScreenSounds.h"

namespace lf {

void UIMapScreen::Awake() {
  UICanvasController::Awake();
  if (UIActionButton* close = closeButton.Get()) {
    Track(close->onClick().Subscribe([this](UiButton&) {
      onCloseClicked.Raise(*this);
      Close();
    }));
  }
  Localize();
}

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

void UIMapScreen::Localize() {
  Runtime& r = runtime();
  if (UiText* text = title.Get()) text->text = Localizator::GetTextByTag(r, TITLE_TAG);
  if (UIActionButton* close = closeButton.Get()) close->SetText(Localizator::GetTextByTag(r, CLOSE_TAG));
  if (UiText* text = emptyText.Get()) text->text = Localizator::GetTextByTag(r, EMPTY_TAG);
}

void UIMapScreen::BuildLegend() {
  for (const Weak<Node>& row : legendRows_) {
    if (Node* n = row.Get()) n->Destroy();
  }
  legendRows_.clear();
  Node* parent = legend.Get();
  const MiniMapController* map = MiniMapController::Find(runtime());
  if (!parent || !map) return;
  Scene& scene = runtime().scene();
  float top = 0.0f;
  for (const MiniMap::Icon& icon : map->icons) {
    Node* row = scene.CreateNode("Row", parent);
    auto* rect = row->AddComponent<UiRect>();
    rect->layout.anchorMin = {0.0f, 1.0f};
    rect->layout.anchorMax = {1.0f, 1.0f};
    rect->layout.pivot = {0.5f, 1.0f};
    rect->layout.anchoredPosition = {0.0f, -top};
    rect->layout.sizeDelta = {0.0f, legendRowHeight};
    Node* picture = scene.CreateNode("Icon", row);
    auto* pictureRect = picture->AddComponent<UiRect>();
    pictureRect->layout.anchorMin = pictureRect->layout.anchorMax = {0.0f, 0.5f};
    pictureRect->layout.pivot = {0.0f, 0.5f};
    pictureRect->layout.sizeDelta = glm::vec2(legendRowHeight * 0.8f);
    auto* image = picture->AddComponent<UiImage>();
    image->spriteName = icon.texture;
    image->color = legendColor;
    image->raycastTarget = false;
    Node* label = scene.CreateNode("Text", row);
    auto* labelRect = label->AddComponent<UiRect>();
    labelRect->layout.anchorMin = {0.0f, 0.0f};
    labelRect->layout.anchorMax = {1.0f, 1.0f};
    labelRect->layout.sizeDelta = {-legendRowHeight * 1.2f, 0.0f};
    labelRect->layout.anchoredPosition = {legendRowHeight * 0.6f, 0.0f};
    auto* text = label->AddComponent<UiText>();
    text->text = Localizator::GetTextByTag(runtime(), RoomTag(icon.type));
    text->fontSize = legendFontSize;
    text->color = legendColor;
    text->vertical = VerticalAlign::Middle;
    legendRows_.push_back(row);
    top += legendRowHeight;
  }
}

void UIMapScreen::Show() {
  if (const UINavigationController* stack = navigation(); stack && stack->Contains(*this)) return;
  Localize();  // the language may have changed since the screen was made
  BuildLegend();
  const MiniMapController* map = MiniMapController::Find(runtime());
  const bool hasMap = map && map->initialized();
  if (UiText* text = emptyText.Get()) text->node().SetActive(!hasMap);
  if (UIMapView* shown = view.Get()) {
    shown->node().SetActive(hasMap);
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
  showClip = fields.String("showClip", showClip);
  hideClip = fields.String("hideClip", hideClip);
  ReadNodeReference(config, "legend", legend);
  legendRowHeight = std::max(1.0f, fields.Float("legendRowHeight", legendRowHeight));
  legendFontSize = std::max(1.0f, fields.Float("legendFontSize", legendFontSize));
  legendColor = fields.Color("legendColor", legendColor);
}

}  // namespace lf
