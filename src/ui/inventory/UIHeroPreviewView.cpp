// The inventory's hero view.
#include "ui/inventory/UIHeroPreviewView.h"

#include <algorithm>
#include <utility>

#include "core/localization/Localizator.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiRawImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/hud/UICoinsView.h"
#include "ui/inventory/InventoryFormat.h"
#include "ui/inventory/UIParamField.h"

namespace lf {

namespace {

// Fills the hero side of the inventory: turns a HeroStats into field texts, lends out a render
// target for the portrait and fits the portrait to the room there is. The references to fields and
// views are weak and may be unset, so each use looks its target up and skips a missing one. The
// texture is made by the first successful icon() call and kept until OnDestroy; layout only hides
// the picture or crops it through uvRect, so a resize never makes a new one. Field titles come
// from SetupLocalization and values from SetStats, so either can be refreshed alone.
void Put(const Weak<UIParamField>& field, const std::string& value) {
  if (UIParamField* target = field.Get()) target->SetValue(value);
}

}  // namespace

void UIHeroPreviewView::SetStats(const HeroStats& stats) {
  namespace fmt = inventory_format;
  // The fallback text is looked up at this moment. SetupLocalization does not touch this label, so
  // after a language change it stays as it was until the next SetStats.
  if (UiText* label = title.Get()) {
    label->text = stats.title.empty() ? Localizator::GetTextByTag(runtime(), DEFAULT_TITLE_TAG) : stats.title;
  }
  Put(levelField, std::to_string(stats.level));
  Put(expLeftField, std::to_string(stats.expLeft));
  Put(strField, std::to_string(stats.strength));
  Put(dexField, std::to_string(stats.dexterity));
  Put(vitField, std::to_string(stats.vitality));
  Put(damageField, std::to_string(fmt::CeilExact(stats.damage)));
  // The critical and dodge values are fractions, so 1.5 is shown as 150% and 0.125 as 13%. Health
  // of 96.4 out of 140 becomes "97/140".
  Put(critDamageField, fmt::Percent(stats.critDamage));
  Put(critField, fmt::Percent(stats.crit));
  Put(dodgeField, fmt::Percent(stats.dodge));
  Put(healthField, fmt::CurrentOfMax(stats.health.min, stats.health.max));
  Put(armorField, std::to_string(fmt::CeilExact(stats.armor)));
  Put(foodField, fmt::CurrentOfMax(stats.energy.min, stats.energy.max));
}

void UIHeroPreviewView::SetCoins(int coins) const {
  if (UICoinsView* view = coinsField.Get()) view->SetValue(coins);
}

void UIHeroPreviewView::SetShow(bool value) {
  // With no "view" node set, the component's own node is switched instead; show() and LayOut make
  // the same choice.
  Node* panel = view.Get();
  (panel ? *panel : node()).SetActive(value);
}

bool UIHeroPreviewView::show() const {
  const Node* panel = view.Get();
  return (panel ? *panel : node()).activeSelf();
}

TextureHandle UIHeroPreviewView::icon() {
  if (renderTexture_) return renderTexture_;
  RenderScene* scene = runtime().Service<RenderScene>();
  // Nothing is stored on this path, so a later call tries again once a scene exists.
  if (!scene) return {};
  // width and height are public and may be set without Configure, hence the floor of 1. Changing
  // them after this point does not resize the target.
  renderTexture_ = scene->renderer().CreateRenderTarget({std::max(1, width), std::max(1, height)},
                                                        {TextureFilter::Linear, TextureWrap::Clamp});
  if (UiRawImage* picture = image.Get()) picture->texture = renderTexture_;
  return renderTexture_;
}

void UIHeroPreviewView::LayOut() const {
  const Node* panel = view.Get();
  const UiRect* rect = (panel ? *panel : node()).GetComponent<UiRect>();
  Node* fields = fieldsView.Get();
  UiRect* fieldsRect = fields ? fields->GetComponent<UiRect>() : nullptr;
  if (!rect || !fieldsRect) return;
  // With the default compactWidth of 0 a view of any non-negative width counts as wide, so the
  // compact form has to be configured.
  const bool compact = rect->size().x < compactWidth;
  if (UiRawImage* picture = image.Get()) picture->node().SetActive(!compact);
  // The values start at the left edge when compact, otherwise after the picture's share: 0.42
  // leaves them the right-hand 58% of their parent.
  fieldsRect->layout.anchorMin.x = compact ? 0.0f : pictureShare;
  FitPicture();
}

void UIHeroPreviewView::FitPicture() const {
  // The portrait keeps its proportions: the middle of the picture fills the view, the rest is cut.
  UiRawImage* picture = image.Get();
  const UiRect* rect = picture ? picture->node().GetComponent<UiRect>() : nullptr;
  // Missing or zero sizes would make the ratios below meaningless or divide by zero, so the last
  // uvRect is kept.
  if (!rect || width <= 0 || height <= 0) return;
  const glm::vec2 size = rect->size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const float view = size.x / size.y;
  const float texture = static_cast<float>(width) / static_cast<float>(height);
  // The view is narrower than the picture, so the sides are cut. A 256 × 384 texture has ratio
  // 0.667; in a 200 × 400 view (0.5) the share is 0.75 and u runs from 0.125 to 0.875.
  if (view < texture) {
    const float share = view / texture;
    picture->uvRect = {{0.5f - share * 0.5f, 0.0f}, {0.5f + share * 0.5f, 1.0f}};
  } else {
    // The view is wider, so top and bottom are cut. In a 300 × 300 view the same texture gives a
    // share of 0.667, and v runs from about 0.167 to 0.833.
    const float share = texture / view;
    picture->uvRect = {{0.0f, 0.5f - share * 0.5f}, {1.0f, 0.5f + share * 0.5f}};
  }
}

void UIHeroPreviewView::SetupLocalization() {
  const std::pair<const Weak<UIParamField>*, const char*> fields[] = {
      {&levelField, "inventory.hero.level"},   {&expLeftField, "inventory.hero.expLeft"},
      {&strField, "inventory.stat.strength"},  {&dexField, "inventory.stat.dexterity"},
      {&vitField, "inventory.stat.vitality"},  {&damageField, "inventory.hero.damage"},
      {&critDamageField, "inventory.hero.critDamage"}, {&critField, "inventory.hero.crit"},
      {&dodgeField, "inventory.hero.dodge"},   {&healthField, "inventory.hero.health"},
      {&armorField, "inventory.hero.armor"},   {&foodField, "inventory.hero.food"},
  };
  for (const auto& [field, tag] : fields) {
    if (UIParamField* target = field->Get()) target->SetTitle(Localizator::GetTextByTag(runtime(), tag));
  }
}

void UIHeroPreviewView::OnDestroy() {
  if (!renderTexture_) return;
  // If the scene service is already gone there is no renderer to ask, and the handle is simply
  // dropped.
  if (RenderScene* scene = runtime().Service<RenderScene>()) scene->renderer().DestroyTexture(renderTexture_);
  renderTexture_ = {};
}

void UIHeroPreviewView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  ReadNodeReference(config, "view", view);
  ReadComponentReference(config, "image", image, "raw image");
  ReadComponentReference(config, "title", title, "text");
  ReadComponentReference(config, "coinsField", coinsField, "coins view");
  const std::pair<const char*, Weak<UIParamField>*> fields[] = {
      {"levelField", &levelField}, {"expLeftField", &expLeftField}, {"strField", &strField},
      {"dexField", &dexField},     {"vitField", &vitField},         {"damageField", &damageField},
      {"critDamageField", &critDamageField}, {"critField", &critField}, {"dodgeField", &dodgeField},
      {"healthField", &healthField}, {"armorField", &armorField},   {"foodField", &foodField},
  };
  for (const auto& [key, field] : fields) ReadComponentReference(config, key, *field, "param field");
  ReadNodeReference(config, "fieldsView", fieldsView);
  width = f.IntIn("width", 1, 4096, width);
  height = f.IntIn("height", 1, 4096, height);
  compactWidth = f.Float("compactWidth", compactWidth);
  pictureShare = f.Float("pictureShare", pictureShare);
}

}  // namespace lf
