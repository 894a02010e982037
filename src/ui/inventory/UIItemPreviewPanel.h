// The picture and the facts of one item: its rendered picture, title in its quality's colour,
// description, weapon kind and the stats it grants. Shared by every item screen.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "core/data/Data.h"
#include "platform/render/RenderHandles.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Node;
class UIParamField;
class UiRawImage;
class UiText;

class UIItemPreviewPanel : public Component {
 public:
  static constexpr int DEFAULT_BUFFER = 16;
  static constexpr const char* COMPARE_TAG = "inventory.comparedWith";
  // Titles of the stats rows, in stat order (strength, dexterity, vitality).
  static constexpr std::array<const char*, 3> STAT_TAGS = {"inventory.stat.strength", "inventory.stat.dexterity",
                                                          "inventory.stat.vitality"};

  // The rows of the granted stats: row i shows stat i.
  struct StatsPanel {
    Weak<Node> view;
    std::vector<Weak<UIParamField>> fields;

    // A row is shown, as "+{0}", only for a stat of at least 1; the panel only with a row shown.
    void SetValue(const Data::Stats& stats) const;
    // Against the piece worn in the same place: a row shows when either grants the stat, as
    // "+{0} ({±difference})" in betterColor or worseColor (no difference: "+{0}" as usual).
    void SetComparison(const Data::Stats& stats, const Data::Stats& worn, const glm::vec4& betterColor,
                       const glm::vec4& worseColor) const;
  };

  Weak<Node> view;  // default: this node
  Weak<UiRawImage> image;
  int width = 256;
  int height = 256;
  Weak<UiText> titleText;
  Weak<UiText> descriptionText;
  Weak<UiText> weaponTypeText;
  // "Compared with: {title of the worn piece}"; hidden when nothing is compared.
  Weak<UiText> compareText;
  glm::vec4 betterColor{0.43f, 0.88f, 0.48f, 1.0f};
  glm::vec4 worseColor{0.9f, 0.38f, 0.35f, 1.0f};
  glm::vec4 valueColor{1.0f};
  StatsPanel statsPanel;

  void SetShow(bool value);
  bool show() const;
  void SetTitle(std::string_view text) const;
  void SetDescription(std::string_view text) const;
  void SetWeaponType(std::string_view text) const;
  // The stats alone, nothing compared.
  void SetStats(const Data::Stats& stats);
  // The stats against those of the worn piece titled wornTitle.
  void SetStats(const Data::Stats& stats, const Data::Stats& worn, std::string_view wornTitle);
  void SetQualityColor(const glm::vec4& color) const;
  // The picture's render target, made on first use (width × height) and shown by image; none
  // without a renderer.
  TextureHandle icon();

  // Every stats row's title becomes its localised text.
  virtual void SetupLocalization();

  // "view", "image", "titleText", "descriptionText", "weaponTypeText", "compareText", "statsView"
  // (nodes), "betterColor", "worseColor", "valueColor",
  // "width", "height", "statsFields" (paths below this node to UIParamFields, in stat order).
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The rows named in the template, found on first need: the panel may be filled while its node
  // is still switched off (before its Awake).
  void ResolveFields();

  std::vector<std::string> fieldPaths_;
  std::string configPath_;
  TextureHandle renderTexture_;
};

}  // namespace lf
