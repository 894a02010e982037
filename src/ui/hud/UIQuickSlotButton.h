// A quick-slot button (slot 0 a health potion, slot 1 food): a short cooldown after each press,
// a render target the inventory draws the item's picture into, a plain fallback icon until it
// has, and the count of such items in the backpack.
#pragma once

#include "platform/render/RenderHandles.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

class UiImage;
class UiRawImage;
class UiText;

class UIQuickSlotButton : public UICustomButton {
 public:
  // Depth-buffer bits the design asks of the icon's target (the renderer's targets choose their own).
  static constexpr int DEFAULT_BUFFER = 16;

  int iconSize = 128;          // the icon target's edge in pixels
  Weak<UiRawImage> iconView;   // shows the rendered picture
  Weak<UiImage> fallbackView;  // the plain icon shown until a picture was rendered
  Weak<UiText> countText;      // how many of the kind are carried
  Weak<Node> countView;        // the count's badge (default: countText's node)

  // True hides the button's object, false shows it (a slot with nothing to offer disappears).
  void SetDisable(bool value) override;
  bool disable() const override;

  // The render target, made on first use (a square of iconSize pixels) and shown by iconView;
  // none without a renderer.
  TextureHandle icon();
  // Whether a picture was drawn into icon(): shows it instead of the fallback icon.
  void SetPictureShown(bool shown);
  bool pictureShown() const { return pictureShown_; }
  // The count badge shows count, and is hidden at 0 or 1.
  void SetCount(int count);

  // Not interactable for the seconds (of unscaled time); 0 or less: interactable at once.
  void SetCooldown(float seconds);
  float cooldown() const { return timer_; }

  // "iconSize", "iconView", "fallbackView", "countText", "countView", and the UICustomButton fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  void SetInteractable(bool value) const;

  TextureHandle renderTexture_;
  float timer_ = 0.0f;
  bool pictureShown_ = false;
};

}  // namespace lf
