// The item preview panel.
#include "ui/inventory/UIItemPreviewPanel.h"

#include <algorithm>

#include "core/localization/Localizator.h"
#include "platform/log/Log.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiRawImage.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/inventory/UIParamField.h"

namespace lf {

// The index ties a row to its stat, so an empty entry is skipped but still counts, and the rows
// after it keep their own stats.
void UIItemPreviewPanel::StatsPanel::SetValue(const Data::Stats& stats) const {
  bool any = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    UIParamField* field = fields[i].Get();
    if (!field) continue;
    const int value = stats[static_cast<int>(i)];
    field->SetShown(value >= 1);
    // A hidden row keeps its old text, which is harmless because the text is written again
    // whenever the row is shown.
    if (value < 1) continue;
    field->SetValue("+" + std::to_string(value));
    any = true;
  }
  // The panel is switched last, once it is known whether a row is in use. With no rows, or with
  // every stat below 1, it is hidden.
  if (Node* panel = view.Get()) panel->SetActive(any);
}

// Expects SetStats to have put the labels back to valueColor first, since only rows with a
// difference are coloured here. For example, 3 against a worn 5 reads "+3 (-2)" in worseColor, and
// 2 against 2 reads "+2" in the colour it already had.
void UIItemPreviewPanel::StatsPanel::SetComparison(const Data::Stats& stats, const Data::Stats& worn,
                                                   const glm::vec4& betterColor, const glm::vec4& worseColor) const {
  bool any = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    UIParamField* field = fields[i].Get();
    if (!field) continue;
    const int value = stats[static_cast<int>(i)];
    const int difference = value - worn[static_cast<int>(i)];
    // A stat that only the worn piece grants still gets a row, so the loss can be seen: 0 against
    // 4 reads "+0 (-4)".
    const bool shown = value >= 1 || worn[static_cast<int>(i)] >= 1;
    field->SetShown(shown);
    if (!shown) continue;
    any = true;
    std::string text = "+" + std::to_string(std::max(0, value));
    // Only the plus sign is added by hand, as std::to_string writes the minus of a negative number
    // itself.
    if (difference != 0) text += " (" + std::string(difference > 0 ? "+" : "") + std::to_string(difference) + ")";
    field->SetValue(text);
    if (UiText* label = field->valueLabel.Get(); label && difference != 0) label->color = difference > 0 ? betterColor : worseColor;
  }
  if (Node* panel = view.Get()) panel->SetActive(any);
}

// The colours of an earlier comparison stay on the labels, so every row is reset, including those
// about to be hidden.
void UIItemPreviewPanel::SetStats(const Data::Stats& stats) {
  ResolveFields();
  for (const Weak<UIParamField>& field : statsPanel.fields) {
    if (UiText* label = field ? field->valueLabel.Get() : nullptr) label->color = valueColor;
  }
  statsPanel.SetValue(stats);
  if (UiText* label = compareText.Get()) label->node().SetActive(false);
}

// The plain version runs first to find the rows, reset their colours and hide the comparison line.
// The comparison then writes over its values and shows the line again.
void UIItemPreviewPanel::SetStats(const Data::Stats& stats, const Data::Stats& worn, std::string_view wornTitle) {
  SetStats(stats);
  statsPanel.SetComparison(stats, worn, betterColor, worseColor);
  if (UiText* label = compareText.Get()) {
    label->text = Localizator::GetTextByTag(runtime(), COMPARE_TAG);
    // Only the first placeholder is replaced, and 3 is its length. The text is fetched anew on
    // each call, so the placeholder is there again for the next worn piece; a text without one is
    // shown as it is.
    const std::size_t at = label->text.find("{0}");
    if (at != std::string::npos) label->text.replace(at, 3, wornTitle);
    label->node().SetActive(true);
  }
}

void UIItemPreviewPanel::SetShow(bool value) {
  // With no view set the panel's own node is switched, and show() makes the same choice, so the
  // two agree.
  Node* panel = view.Get();
  (panel ? *panel : node()).SetActive(value);
}

bool UIItemPreviewPanel::show() const {
  const Node* panel = view.Get();
  return (panel ? *panel : node()).activeSelf();
}

void UIItemPreviewPanel::SetTitle(std::string_view text) const {
  if (UiText* label = titleText.Get()) label->text = std::string(text);
}

void UIItemPreviewPanel::SetDescription(std::string_view text) const {
  if (UiText* label = descriptionText.Get()) label->text = std::string(text);
}

void UIItemPreviewPanel::SetWeaponType(std::string_view text) const {
  if (UiText* label = weaponTypeText.Get()) label->text = std::string(text);
}

void UIItemPreviewPanel::SetQualityColor(const glm::vec4& color) const {
  if (UiText* label = titleText.Get()) label->color = color;
}

// The size is read only when the target is made; changing width or height afterwards has no effect
// on it.
TextureHandle UIItemPreviewPanel::icon() {
  if (renderTexture_) return renderTexture_;
  RenderScene* scene = runtime().Service<RenderScene>();
  if (!scene) return {};
  renderTexture_ = scene->renderer().CreateRenderTarget({std::max(1, width), std::max(1, height)},
                                                        {TextureFilter::Linear, TextureWrap::Clamp});
  if (UiRawImage* picture = image.Get()) picture->texture = renderTexture_;
  return renderTexture_;
}

void UIItemPreviewPanel::SetupLocalization() {
  ResolveFields();
  // Stops at the shorter list: with two rows the third tag goes unused, and with five rows the
  // last two keep the titles they have.
  for (std::size_t i = 0; i < statsPanel.fields.size() && i < STAT_TAGS.size(); ++i) {
    if (UIParamField* field = statsPanel.fields[i].Get()) field->SetTitle(Localizator::GetTextByTag(runtime(), STAT_TAGS[i]));
  }
}

void UIItemPreviewPanel::Awake() { ResolveFields(); }

// Each path is looked up once. Clearing the list at the end makes further calls do nothing, so any
// method that needs the rows can call this first without adding them twice.
void UIItemPreviewPanel::ResolveFields() {
  for (std::size_t i = 0; i < fieldPaths_.size(); ++i) {
    Node* found = node().Find(fieldPaths_[i]);
    UIParamField* field = found ? found->GetComponent<UIParamField>() : nullptr;
    if (!field) Log::Warning(configPath_ + ".statsFields[" + std::to_string(i) + "]: no UIParamField at \"" + fieldPaths_[i] + "\"");
    // A path that was not found still adds an empty entry. If the second of three is missing, the
    // third row keeps index 2 and so its own stat.
    statsPanel.fields.emplace_back(field);
  }
  fieldPaths_.clear();
}

void UIItemPreviewPanel::OnDestroy() {
  if (!renderTexture_) return;
  if (RenderScene* scene = runtime().Service<RenderScene>()) scene->renderer().DestroyTexture(renderTexture_);
  renderTexture_ = {};
}

void UIItemPreviewPanel::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  // Kept for the warnings of ResolveFields, which runs after Configure has returned.
  configPath_ = f.path();
  ReadNodeReference(config, "view", view);
  ReadComponentReference(config, "image", image, "raw image");
  ReadComponentReference(config, "titleText", titleText, "text");
  ReadComponentReference(config, "descriptionText", descriptionText, "text");
  ReadComponentReference(config, "weaponTypeText", weaponTypeText, "text");
  ReadComponentReference(config, "compareText", compareText, "text");
  betterColor = f.Color("betterColor", betterColor);
  worseColor = f.Color("worseColor", worseColor);
  valueColor = f.Color("valueColor", valueColor);
  ReadNodeReference(config, "statsView", statsPanel.view);
  width = f.IntIn("width", 1, 4096, width);
  height = f.IntIn("height", 1, 4096, height);
  fieldPaths_.clear();
  // The paths are only collected here; the nodes are looked up later by ResolveFields.
  f.Array("statsFields", [this](const JsonReader& item, std::size_t) { fieldPaths_.push_back(item.AsString()); });
}

}  // namespace lf
