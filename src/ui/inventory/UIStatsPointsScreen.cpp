// The stats-points screen.
#include "ui/inventory/UIStatsPointsScreen.h"

#include <algorithm>
#include <utility>

#include "core/localization/Localizator.h"
#include "hero/stats/StatsDataProvider.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UINavigationController.h"
#include "ui/framework/UISounds.h"
#include "ui/inventory/InventoryFormat.h"
#include "ui/inventory/UIPanelFit.h"
#include "ui/inventory/UIStatsParam.h"

namespace lf {

// Runs a visit in which free points are moved onto stats and back before anything is committed.
// Awake turns the configured paths into rows and wires their buttons; Show with a provider starts
// the visit, and AddPoint and RemovePoint change only stats_ and availablePoints_, then Refresh
// redraws from them. Apply hands stats_ to the provider before Close wipes the visit. A non-null
// provider_ marks a visit in progress, and the position of a row in statsParams is its stat index
// throughout.
void UIStatsPointsScreen::Awake() {
  UICanvasController::Awake();
  for (std::size_t i = 0; i < paramPaths_.size(); ++i) {
    Node* found = node().Find(paramPaths_[i]);
    UIStatsParam* row = found ? found->GetComponent<UIStatsParam>() : nullptr;
    if (!row) Log::Warning(configPath_ + ".statsParams[" + std::to_string(i) + "]: no UIStatsParam at \"" + paramPaths_[i] + "\"");
    // A missing row is still added, as an empty entry, so later rows keep their stat index: if
    // path 1 fails, row 2 still stands for stat 2.
    statsParams.emplace_back(row);
  }
  paramPaths_.clear();
  if (UICustomButton* close = closeButton.Get()) {
    Track(close->onClick().Subscribe([this](UiButton&) { Close(); }));
  }
  if (UIActionButton* apply = applyButton.Get()) {
    Track(apply->onClick().Subscribe([this](UiButton&) { Apply(); }));
  }
  for (std::size_t i = 0; i < statsParams.size(); ++i) {
    UIStatsParam* row = statsParams[i].Get();
    if (!row) continue;
    // Copied into the handlers by value, because each button must keep its own stat index after
    // the loop moves on.
    const int stat = static_cast<int>(i);
    if (UICustomButton* add = row->addButton.Get()) {
      Track(add->onClick().Subscribe([this, stat](UiButton&) { AddPoint(stat); }));
    }
    if (UICustomButton* remove = row->removeButton.Get()) {
      Track(remove->onClick().Subscribe([this, stat](UiButton&) { RemovePoint(stat); }));
    }
  }
  Localize();
}

void UIStatsPointsScreen::Localize() const {
  namespace fmt = inventory_format;
  Runtime& r = runtime();
  // Bounded by both lists, since the config may name more rows than the three that have tags;
  // extra rows keep their own texts.
  for (std::size_t i = 0; i < statsParams.size() && i < NAME_TAGS.size(); ++i) {
    const UIStatsParam* row = statsParams[i].Get();
    if (!row) continue;
    if (UiText* name = row->nameText.Get()) name->text = fmt::Format("{0} :", Localizator::GetTextByTag(r, NAME_TAGS[i]));
    if (UiText* description = row->descriptionText.Get()) {
      description->text = fmt::Format("+ {0}", Localizator::GetTextByTag(r, DESCRIPTION_TAGS[i]));
    }
  }
  if (UIActionButton* apply = applyButton.Get()) apply->SetText(Localizator::GetTextByTag(r, APPLY_TAG));
  // closeButton may be a plain UICustomButton; only a UIActionButton gets the label.
  if (auto* close = dynamic_cast<UIActionButton*>(closeButton.Get())) close->SetText(Localizator::GetTextByTag(r, CLOSE_TAG));
}

void UIStatsPointsScreen::Show(StatsDataProvider& provider, std::function<void()> closed) {
  provider_ = &provider;
  closed_ = std::move(closed);
  availablePoints_ = provider.GetAvailablePoints();
  // Sized to the rows before Refresh, which reads stats_ at each row's index.
  stats_.assign(statsParams.size(), 0);
  Localize();
  Refresh();
  Show();
}

void UIStatsPointsScreen::Show() {
  if (Node* box = panel.Get()) FitPanel(*box, maxPanelSize, margin);
  // A screen already on the navigation stack is only refitted, not shown again, and its sound is
  // not repeated.
  if (const UINavigationController* stack = navigation(); stack && stack->Contains(*this)) return;
  UICanvasController::Show();
  UISounds::Play(runtime(), showClip);
}

void UIStatsPointsScreen::Close() {
  UICanvasController::Close();
  UISounds::Play(runtime(), hideClip);
  // The visit is cleared before the callback runs, so the callback finds no provider in use. From
  // here the buttons and Escape have no effect until the next Show with a provider.
  provider_ = nullptr;
  stats_.assign(stats_.size(), 0);
  availablePoints_ = 0;
  // closed_ is emptied before the call, so a Close from inside the callback cannot run it a second
  // time.
  if (std::function<void()> closed = std::exchange(closed_, nullptr)) closed();
}

// Moves one free point to the stat, so the free and added points keep the same sum during a visit:
// 5 free and 0 added become 4 and 1.
void UIStatsPointsScreen::AddPoint(int stat) {
  if (!provider_ || stat < 0 || stat >= static_cast<int>(stats_.size()) || availablePoints_ <= 0) return;
  ++stats_[static_cast<std::size_t>(stat)];
  --availablePoints_;
  UISounds::Play(runtime(), buttonClip);
  Refresh();
}

// Takes back only points added in this visit; at 0 added it does nothing, so a stat cannot drop
// below the provider's value.
void UIStatsPointsScreen::RemovePoint(int stat) {
  if (!provider_ || stat < 0 || stat >= static_cast<int>(stats_.size()) || stats_[static_cast<std::size_t>(stat)] <= 0) {
    return;
  }
  --stats_[static_cast<std::size_t>(stat)];
  ++availablePoints_;
  UISounds::Play(runtime(), buttonClip);
  Refresh();
}

void UIStatsPointsScreen::Apply() {
  if (!provider_) return;
  // The provider gets the points added per stat, not the totals, and is not called when none were
  // added. This must come before Close, which zeroes stats_.
  if (std::any_of(stats_.begin(), stats_.end(), [](int points) { return points > 0; })) {
    provider_->UpdateBaseStats(stats_);
  }
  Close();
}

void UIStatsPointsScreen::Refresh() const {
  if (!provider_) return;
  bool anyAdded = false;
  for (std::size_t i = 0; i < statsParams.size(); ++i) {
    const UIStatsParam* row = statsParams[i].Get();
    int points = 0;
    // A row whose stat the provider does not report keeps its old text and button states.
    if (!row || !provider_->GetStatsInfo(static_cast<int>(i), points)) continue;
    const int added = stats_[i];
    // With 10 points from the provider and 2 added, the row shows 12 in the modified colour and
    // its remove button is enabled.
    row->SetValue(points + added);
    row->SetModified(added >= 1);
    if (UICustomButton* add = row->addButton.Get()) add->SetDisable(availablePoints_ <= 0);
    if (UICustomButton* remove = row->removeButton.Get()) remove->SetDisable(added < 1);
    anyAdded = anyAdded || added >= 1;
  }
  if (UiText* title = titleText.Get()) {
    title->text = inventory_format::Format("{0} : {1}", Localizator::GetTextByTag(runtime(), POINTS_TAG),
                                           std::to_string(availablePoints_));
  }
  if (UIActionButton* apply = applyButton.Get()) apply->SetDisable(!anyAdded);
}

void UIStatsPointsScreen::OnEscapeButton() { Close(); }

void UIStatsPointsScreen::Update(float deltaTime) {
  UICanvasController::Update(deltaTime);
  if (provider_ && show()) {
    if (Node* box = panel.Get()) FitPanel(*box, maxPanelSize, margin);
  }
}

void UIStatsPointsScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  // Kept for the warnings in Awake, where the paths are resolved.
  configPath_ = f.path();
  ReadComponentReference(config, "titleText", titleText, "text");
  ReadComponentReference(config, "closeButton", closeButton, "custom button");
  ReadComponentReference(config, "applyButton", applyButton, "action button");
  ReadNodeReference(config, "panel", panel);
  // Cleared first so that configuring again replaces the list rather than extending it.
  paramPaths_.clear();
  f.Array("statsParams", [this](const JsonReader& item, std::size_t) { paramPaths_.push_back(item.AsString()); });
  if (f.Has("maxPanelSize")) maxPanelSize = ReadVector2(f, "maxPanelSize", maxPanelSize);
  margin = f.Float("margin", margin);
  showClip = f.String("showClip", showClip);
  hideClip = f.String("hideClip", hideClip);
  buttonClip = f.String("buttonClip", buttonClip);
}

}  // namespace lf
