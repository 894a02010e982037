// The enlarged floor map: a screen over the game with the map of the visited rooms framed by its
// own zoom, a legend of the room icons and a close button; the back key closes it too. Show()
// opens it over whatever scene has started (the mini map's tap, `lanternfall --screen map`).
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
class UiText;

class UIMapScreen : public UICanvasController {
 public:
  static constexpr const char* TITLE_TAG = "map.title";
  static constexpr const char* CLOSE_TAG = "map.close";
  static constexpr const char* EMPTY_TAG = "map.empty";

  Weak<UiText> title;
  Weak<UiText> emptyText;  // shown instead of the map where there is none (the town)
  Weak<UIActionButton> closeButton;
  Weak<UIMapView> view;
  // The legend's node: one row per icon of the floor map (its picture and the name of its room
  // kind, "map.room.start", ".boss", ".exit", ".key", ".special", ".default"), top down.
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

  // "title", "emptyText", "closeButton", "view", "legend" (nodes), "legendRowHeight",
  // "legendFontSize", "legendColor", "showClip", "hideClip", and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  bool handleEscapeButton() const override { return show(); }
  void OnEscapeButton() override { Close(); }
  void Awake() override;

 private:
  void Localize();
  void BuildLegend();

  std::vector<Weak<Node>> legendRows_;
};

}  // namespace lf
