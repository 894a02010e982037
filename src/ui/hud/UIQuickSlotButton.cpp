// Quick-slot buttons.
#include "ui/hud/UIQuickSlotButton.h"

#include <algorithm>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRawImage.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

void UIQuickSlotButton::SetDisable(bool value) { node().SetActive(!value); }

bool UIQuickSlotButton::disable() const { return !node().activeSelf(); }

// The target is created once and its handle kept, so iconSize and iconView must be set before the
// first call; later changes to them have no effect here. Without a RenderScene nothing is stored,
// and the next call tries again.
TextureHandle UIQuickSlotButton::icon() {
  if (renderTexture_) return renderTexture_;
  RenderScene* scene = runtime().Service<RenderScene>();
  if (!scene) return {};
  // Configure limits the size to 1 to 4096, but the field is public, so a 0 set by code still
  // yields a 1 by 1 target.
  const int edge = std::max(1, iconSize);
  renderTexture_ = scene->renderer().CreateRenderTarget({edge, edge}, {TextureFilter::Linear, TextureWrap::Clamp});
  if (UiRawImage* view = iconView.Get()) view->texture = renderTexture_;
  return renderTexture_;
}

// The flag is kept as well as applied, so that Awake can apply it again to the views.
void UIQuickSlotButton::SetPictureShown(bool shown) {
  pictureShown_ = shown;
  if (UiRawImage* view = iconView.Get()) view->node().SetActive(shown);
  if (UiImage* fallback = fallbackView.Get()) fallback->node().SetActive(!shown);
}

void UIQuickSlotButton::SetCount(int count) {
  if (UiText* text = countText.Get()) text->text = std::to_string(count);
  Node* badge = countView.Get();
  // Without a separate badge the text's own node is hidden, so a count of 1 shows no number and 2
  // shows "2".
  if (!badge && countText) badge = &countText->node();
  if (badge) badge->SetActive(count > 1);
}

// Replaces any cooldown still running rather than adding to it.
void UIQuickSlotButton::SetCooldown(float seconds) {
  timer_ = seconds;
  SetInteractable(timer_ <= 0.0f);
}

void UIQuickSlotButton::SetInteractable(bool value) const {
  if (UiButton* widget = buttonWidget()) widget->interactable = value;
}

void UIQuickSlotButton::Awake() {
  UICustomButton::Awake();
  SetPictureShown(pictureShown_);
}

void UIQuickSlotButton::Update(float /*deltaTime*/) {
  // Returning here once the time is up keeps Update from re-enabling, every frame, a button that
  // other code has disabled.
  if (timer_ <= 0.0f) return;
  // Unscaled, so a slot pressed just before a pause is not locked through it.
  timer_ -= runtime().time().unscaledDeltaTime;
  // Runs once, on the frame that crosses zero: 0.01 s left and a 0.016 s frame leave -0.006, which
  // cooldown() then reports.
  if (timer_ <= 0.0f) SetInteractable(true);
}

// The button owns its render target and must destroy it; if icon() never made one, there is
// nothing to release.
void UIQuickSlotButton::OnDestroy() {
  if (!renderTexture_) return;
  if (RenderScene* scene = runtime().Service<RenderScene>()) scene->renderer().DestroyTexture(renderTexture_);
  renderTexture_ = {};
}

void UIQuickSlotButton::Configure(const ComponentConfig& config) {
  UICustomButton::Configure(config);
  iconSize = config.fields().IntIn("iconSize", 1, 4096, iconSize);
  ReadComponentReference(config, "iconView", iconView, "raw image");
  ReadComponentReference(config, "fallbackView", fallbackView, "image");
  ReadComponentReference(config, "countText", countText, "text");
  ReadNodeReference(config, "countView", countView);
}

}  // namespace lf
