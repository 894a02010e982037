// The inventory's hero view: the rendered picture of the hero, their name and values (level,
// experience to go, stats, damage, critical hits, dodge, health, armour, food) and coins.
#pragma once

#include <string>

#include "hero/inventory/ItemInfo.h"
#include "platform/render/RenderHandles.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Node;
class UICoinsView;
class UIParamField;
class UiRawImage;
class UiText;

class UIHeroPreviewView : public Component {
 public:
  static constexpr int DEFAULT_BUFFER = 16;
  static constexpr const char* DEFAULT_TITLE_TAG = "skin.title";

  Weak<Node> view;  // default: this node
  Weak<UiRawImage> image;
  Weak<UiText> title;
  int width = 256;
  int height = 384;
  Weak<UIParamField> levelField, expLeftField, strField, dexField, vitField, damageField, critDamageField, critField,
      dodgeField, healthField, armorField, foodField;
  Weak<UICoinsView> coinsField;
  // Below compactWidth units of width the picture gives its room to the values, which then
  // span the view (fieldsView's left edge moves from pictureShare to 0).
  Weak<Node> fieldsView;
  float compactWidth = 0.0f;
  float pictureShare = 0.42f;

  // The hero's name (the localised "skin.title" for none); whole numbers; damage and armour
  // rounded up; crit damage, crit and dodge as percentages rounded up; health and food as
  // current/maximum, each rounded up.
  void SetStats(const HeroStats& stats);
  void SetCoins(int coins) const;
  void SetShow(bool value);
  bool show() const;
  // The picture's render target, made on first use (width × height); none without a renderer.
  TextureHandle icon();
  // The picture shown or left out for the view's present width.
  void LayOut() const;
  // Every field's title becomes its localised text ("inventory.hero.<field>").
  void SetupLocalization();

  // "view", "image", "title", "coinsField" and one node per field ("levelField", "expLeftField",
  // "strField", "dexField", "vitField", "damageField", "critDamageField", "critField",
  // "dodgeField", "healthField", "armorField", "foodField"), "fieldsView", "width", "height",
  // "compactWidth", "pictureShare".
  void Configure(const ComponentConfig& config) override;

 protected:
  void OnDestroy() override;

 private:
  void FitPicture() const;
  TextureHandle renderTexture_;
};

}  // namespace lf
