// The stats-points screen: the hero's free points spread over strength, dexterity and vitality.
// The points added in this visit stay uncommitted until the apply button; closing discards them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Weak.h"
#include "ui/framework/UICanvasController.h"

namespace lf {

class Node;
class StatsDataProvider;
class UiText;
class UIActionButton;
class UICustomButton;
class UIStatsParam;

class UIStatsPointsScreen : public UICanvasController {
 public:
  static constexpr const char* POINTS_TAG = "inventory.points";
  static constexpr const char* APPLY_TAG = "inventory.apply";
  static constexpr const char* CLOSE_TAG = "inventory.close";
  // Per stat row: its name and what one point gives.
  static constexpr std::array<const char*, 3> NAME_TAGS = {"inventory.stat.strength", "inventory.stat.dexterity",
                                                          "inventory.stat.vitality"};
  static constexpr std::array<const char*, 3> DESCRIPTION_TAGS = {
      "inventory.stat.strength.description", "inventory.stat.dexterity.description",
      "inventory.stat.vitality.description"};

  std::string showClip;
  std::string hideClip;
  std::string buttonClip;
  Weak<UiText> titleText;
  Weak<UICustomButton> closeButton;
  Weak<UIActionButton> applyButton;
  std::vector<Weak<UIStatsParam>> statsParams;  // index = stat index
  Weak<Node> panel;
  glm::vec2 maxPanelSize{720.0f, 520.0f};
  float margin = 12.0f;

  // `provider` must stay alive while the screen is up. Starts a visit with no points added;
  // `closed` runs once when the screen closes (applied or not).
  void Show(StatsDataProvider& provider, std::function<void()> closed = {});
  void Show() override;
  // Discards what was not applied; plays hideClip.
  void Close() override;

  void AddPoint(int stat);
  void RemovePoint(int stat);
  // Commits the points added, then closes.
  void Apply();

  int availablePoints() const { return availablePoints_; }
  const std::vector<int>& addedPoints() const { return stats_; }

  // "titleText", "closeButton", "applyButton", "panel" (nodes), "statsParams" (paths below this
  // node to UIStatsParam rows, in stat order), "maxPanelSize", "margin", the clips, and the
  // screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  bool handleEscapeButton() const override { return provider_ != nullptr; }
  void OnEscapeButton() override;
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  void Localize() const;
  void Refresh() const;

  StatsDataProvider* provider_ = nullptr;
  std::function<void()> closed_;
  int availablePoints_ = 0;
  std::vector<int> stats_;
  std::vector<std::string> paramPaths_;
  std::string configPath_;
};

}  // namespace lf
