// A button: raises onPointerDown and onPointerUp, and onClick when a pointer went down and up on
// it, all only while it is interactable (its own flag and its canvas groups'); tints its graphic
// while pressed and while disabled.
#pragma once

#include <glm/vec4.hpp>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPointerHandler.h"

namespace lf {

class RenderScene;
class UiGraphic;

class UiButton : public Component, public UiPointerHandler {
 public:
  bool interactable = true;
  glm::vec4 normalTint{1.0f};
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  Event<UiButton&> onClick;
  Event<UiButton&, const UiPointerEventData&> onPointerDown;
  Event<UiButton&, const UiPointerEventData&> onPointerUp;

  // The flag, and every canvas group above allows interaction.
  bool IsInteractable() const;
  // Held down by a pointer that went down on it while it was interactable.
  bool pressed() const { return presses_ > 0; }

  // The graphic it tints: the one set, else the first graphic on its node.
  UiGraphic* targetGraphic() const;
  void SetTargetGraphic(UiGraphic* graphic) { target_ = graphic; }

  // Presses only: drags go on to what holds the button (a list).
  bool HandlesDrag() const override { return false; }
  void OnPointerDown(const UiPointerEventData& event) override;
  void OnPointerUp(const UiPointerEventData& event) override;
  void OnPointerClick(const UiPointerEventData& event) override;

  // "interactable", "normalTint", "pressedTint", "disabledTint" (colours), "targetGraphic" (a node).
  void Configure(const ComponentConfig& config) override;

 protected:
  void OnDisable() override;
  void LateUpdate(float deltaTime) override;

 private:
  void ApplyTint() const;

  Weak<UiGraphic> target_;
  mutable Weak<UiGraphic> ownGraphic_;  // the node's first graphic, as last looked up
  Weak<RenderScene> renderScene_;
  int presses_ = 0;
};

}  // namespace lf
