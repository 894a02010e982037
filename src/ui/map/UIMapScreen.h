// The enlarged map: a screen over the game with the map of the visited rooms framed by its own zoom
// (on a floor) or the town's plan (in the town), a legend of the map's signs and a close button;
// the back key closes it too. Show() opens it over whatever scene has started (the mini map's tap,
// `lanternfall --screen map`).
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/data/Data.h"
#include "platform/events/Event.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UICanvasController.h"

namespace lf {

class Node;
class UIActionButton;
class UIMapView;
class UITownMapView;
class UiText;

class UIMapScreen : public UICanvasController {
 public:
  static constexpr const char* TITLE_TAG = "map.title";
  static constexpr const char* CLOSE_TAG = "map.close";
  static constexpr const char* EMPTY_TAG = "map.empty";
  static constexpr const char* TOWN_TITLE_TAG = "map.town.title";

  Weak<UiText> title;
  Weak<UiText> emptyText;  // shown instead of the map where there is none (the town)
  Weak<UIActionButton> closeButton;
  Weak<UIMapView> view;
  Weak<UITownMapView> townView;  // shown instead of view where the town has a map
  // The legend's node: one row per icon of the floor map (its picture and the name of its room
  // kind, "map.room.start", ".boss", ".exit", ".key", ".special", ".default"), top down; in the
  // town one row per sign of its plan ("map.town.hero", ".quest", ".entrance", ".door", ".portal").
  Weak<Node> legend;
  float legendRowHeight = 34.0f;
  float legendFontSize = 21.0f;
  glm::vec4 legendColor{0.92f, 0.89f, 0.8f, 1.0f};
  std::string showClip;
  std::string hideClip;

  Event<UIMapScreen&> onCloseClicked;

  // Localises the texts, plays showClip and pushes the screen; nothing while it is on the stack.
  void Show() override;
  // Plays hideClip and pops the screen.
  void Close() override;

  // The localisation key of a room kind's legend line.
  static std::string RoomTag(Data::Room::Type type);

  // "title", "emptyText", "closeButton", "view", "townView", "legend" (nodes), "legendRowHeight",
  // "legendFontSize", "legendColor", "showClip", "hideClip", and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  bool handleEscapeButton() const override { return show(); }
  void OnEscapeButton() override { Close(); }
  void Awake() override;

 private:
  struct LegendRow {
    std::string sprite;
    std::string tag;
    glm::vec4 color;
  };
  void Localize(bool town);
  std::vector<LegendRow> LegendRows(bool town) const;
  void BuildLegend(const std::vector<LegendRow>& rows);

  std::vector<Weak<Node>> legendRows_;
};

}  // namespace lf
