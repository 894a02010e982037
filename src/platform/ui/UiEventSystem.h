// Turns the frame's pointers into widget events and typed text into the focused input field.
// Each frame (on the runtime's onBeforeUpdate, from the runtime's InputState service, or when
// Process is called) it raycasts each pointer event against the canvases, topmost first, and
// delivers down, up, click and drag events to UiPointerHandler components. Headless: feed it an
// InputState and run frames.
//
// Raycasts hit the topmost graphic with raycastTarget under the point, outside subtrees whose
// canvas groups do not block raycasts and inside the masks. Canvas groups that are not
// interactable still take the hit (nothing below receives it); their widgets ignore it.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/events/Event.h"
#include "platform/input/InputState.h"
#include "platform/scene/Weak.h"
#include "platform/ui/UiPointerHandler.h"

namespace lf {

class Component;
class Runtime;
class UiCanvas;
class UiGraphic;
class UiInputField;

struct UiRaycastHit {
  UiGraphic* graphic = nullptr;
  UiCanvas* canvas = nullptr;
};

struct UiEventSystemOptions {
  // Read the runtime's InputState service on every frame's onBeforeUpdate; false: call Process.
  bool readInputEachFrame = true;
  // How far a pointer moves before a drag begins (about 8 density-independent pixels).
  float dragThresholdInches = 0.05f;
};

class UiEventSystem : public Trackable {
 public:
  static constexpr float MIN_DRAG_THRESHOLD_PIXELS = 3.0f;

  // Installs itself as the runtime's UiEventSystem service.
  explicit UiEventSystem(Runtime& runtime, UiEventSystemOptions options = {});
  ~UiEventSystem();
  UiEventSystem(const UiEventSystem&) = delete;
  UiEventSystem& operator=(const UiEventSystem&) = delete;

  // Delivers the frame's pointer events in their order, then the typed text and keys to the
  // focused input field.
  void Process(const InputState& input, float unscaledDeltaTime);

  // The topmost graphic hit at the screen point (pixels from the top-left).
  std::optional<UiRaycastHit> Raycast(glm::vec2 screenPoint) const;
  // Whether the pointer is held after going down on the interface (the game leaves such touches alone).
  bool PointerCaptured(PointerId id) const;
  float DragThresholdPixels() const;

  // The field that receives typed text, or nullptr; a new focus ends the previous one.
  UiInputField* focusedField() const { return focused_.Get(); }
  void SetFocus(UiInputField* field);
  // While true the app shows the on-screen keyboard (and starts the platform's text input).
  bool textInputActive() const;
  // Raised when the focus moves, with the new field (nullptr: none).
  Event<UiInputField*> onFocusChanged;

 private:
  struct HandlerRef {
    Weak<Component> owner;
    UiPointerHandler* handler = nullptr;
    // The handler while its component lives and is active and enabled.
    UiPointerHandler* Get() const;
  };
  struct Press {
    PointerId id = MOUSE_POINTER;
    HandlerRef press;
    HandlerRef drag;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    bool dragging = false;
    bool onUi = false;
  };

  // The first handler of that kind at or above the hit graphic, up to its canvas.
  static HandlerRef HandlerOf(const std::optional<UiRaycastHit>& hit, bool drag);
  void Down(const PointerEvent& event);
  void Move(const PointerEvent& event);
  void Up(const PointerEvent& event);
  Press* Find(PointerId id);

  Runtime* runtime_;
  UiEventSystemOptions options_;
  std::vector<Press> presses_;
  Weak<UiInputField> focused_;
  Subscription frameSubscription_;
  mutable std::vector<UiCanvas*> canvases_;  // reused by raycasts
};

}  // namespace lf
