// Pointer routing, drags and keyboard focus.
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiTree.h"

namespace lf {

// Turns pointer events into press, click and drag calls on handlers, and passes the keyboard to
// the focused field. Down raycasts once and stores the handlers it finds in a Press; Move and Up
// work from that record, so a pointer keeps its targets after leaving them. Handlers and focus are
// held through weak references and looked up again before use, because a callback may destroy or
// disable them. The runtime must outlive this object, whose destructor still uses it.
UiEventSystem::UiEventSystem(Runtime& runtime, UiEventSystemOptions options) : runtime_(&runtime), options_(options) {
  runtime.SetService<UiEventSystem>(this);
  if (options_.readInputEachFrame) {
    frameSubscription_ = runtime.onBeforeUpdate.Subscribe([this](Runtime& r) {
      if (const InputState* input = r.Service<InputState>()) Process(*input, r.time().unscaledDeltaTime);
    });
  }
}

UiEventSystem::~UiEventSystem() {
  // Another system may have taken the service slot since, and that one must stay installed.
  if (runtime_->Service<UiEventSystem>() == this) runtime_->SetService<UiEventSystem>(nullptr);
}

// handler is a raw pointer into the same object as owner, so it may be used only once the weak
// owner has proved alive.
UiPointerHandler* UiEventSystem::HandlerRef::Get() const {
  const Component* component = owner.Get();
  return component && component->isActiveAndEnabled() ? handler : nullptr;
}

std::optional<UiRaycastHit> UiEventSystem::Raycast(glm::vec2 screenPoint) const {
  CollectCanvases(*runtime_, canvases_);
  // Walked from the back because later canvases lie on top; the first one with a hit ends the
  // search.
  for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
    UiGraphic* top = nullptr;
    WalkCanvas(**canvas, [&](const UiVisit& visit) {
      if (!visit.group.blocksRaycasts || !ScreenRectContains(visit.screenRect, screenPoint)) return;
      if (visit.clip && !ScreenRectContains(*visit.clip, screenPoint)) return;
      for (const auto& component : visit.node->components()) {
        auto* graphic = dynamic_cast<UiGraphic*>(component.get());
        // Each later match replaces top, so the last graphic visited wins. This relies on
        // WalkCanvas visiting in drawing order.
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled()) top = graphic;
      }
    });
    if (top) return UiRaycastHit{top, *canvas};
  }
  return std::nullopt;
}

UiEventSystem::HandlerRef UiEventSystem::HandlerOf(const std::optional<UiRaycastHit>& hit, bool drag) {
  if (!hit) return {};
  const Node* canvasNode = &hit->canvas->node();
  for (Node* at = &hit->graphic->node(); at; at = at->parent()) {
    for (const auto& component : at->components()) {
      auto* handler = dynamic_cast<UiPointerHandler*>(component.get());
      if (!handler || !component->isActiveAndEnabled()) continue;
      // Press and drag are searched separately, so a button inside a list can take the press while
      // the list above it takes the drag.
      if (drag ? handler->HandlesDrag() : handler->HandlesPress()) return {component.get(), handler};
    }
    if (at == canvasNode) break;
  }
  return {};
}

UiEventSystem::Press* UiEventSystem::Find(PointerId id) {
  const auto found = std::find_if(presses_.begin(), presses_.end(), [id](const Press& p) { return p.id == id; });
  return found == presses_.end() ? nullptr : &*found;
}

float UiEventSystem::DragThresholdPixels() const {
  const UiScreen* screen = runtime_->Service<UiScreen>();
  const float dpi = screen && screen->dpi > 0.0f ? screen->dpi : UiScreen::DEFAULT_DPI;
  // At 320 dpi, 0.05 inches gives 16 pixels; at 40 dpi it gives 2, which is raised to 3.
  return std::max(MIN_DRAG_THRESHOLD_PIXELS, options_.dragThresholdInches * dpi);
}

bool UiEventSystem::PointerCaptured(PointerId id) const {
  return std::any_of(presses_.begin(), presses_.end(), [id](const Press& p) { return p.id == id && p.onUi; });
}

void UiEventSystem::Process(const InputState& input, float unscaledDeltaTime) {
  for (const PointerEvent& event : input.pointerEvents()) {
    switch (event.type) {
      case PointerEventType::Down: Down(event); break;
      case PointerEventType::Move: Move(event); break;
      case PointerEventType::Up: Up(event); break;
    }
  }
  // Read after the pointer events, so a click that moves the focus also directs this frame's
  // typing to the new field.
  UiInputField* field = focused_.Get();
  if (field && !field->isActiveAndEnabled()) {
    SetFocus(nullptr);
    field = nullptr;
  }
  if (field) field->ReadKeyboard(input, unscaledDeltaTime);
}

void UiEventSystem::Down(const PointerEvent& event) {
  // A second Down without an Up first releases the old press where it was last seen. This keeps at
  // most one Press per id, which Find relies on.
  if (Press* stale = Find(event.id)) Up({PointerEventType::Up, event.id, event.kind, stale->lastPosition});
  Press press;
  press.id = event.id;
  press.pressPosition = press.lastPosition = event.position;
  const std::optional<UiRaycastHit> hit = Raycast(event.position);
  // Any graphic hit counts, even one without a handler, so a plain panel also captures the
  // pointer.
  press.onUi = hit.has_value();
  press.press = HandlerOf(hit, false);
  press.drag = HandlerOf(hit, true);
  // A press anywhere but on the focused field ends its editing.
  if (UiInputField* field = focused_.Get(); field && press.press.owner.Get() != field) SetFocus(nullptr);
  presses_.push_back(press);
  UiPointerEventData data{event.id, event.position, glm::vec2(0.0f), event.position, false};
  if (UiPointerHandler* handler = press.press.Get()) handler->OnPointerDown(data);
}

void UiEventSystem::Move(const PointerEvent& event) {
  Press* press = Find(event.id);
  if (!press) return;  // a hovering mouse
  UiPointerEventData data{event.id, event.position, event.position - press->lastPosition, press->pressPosition,
                          press->dragging};
  press->lastPosition = event.position;
  UiPointerHandler* drag = press->drag.Get();
  if (!drag) return;
  // Measured from the press position, so slow moves add up: with a threshold of 8, steps of 3
  // pixels start the drag on the third. Once set, dragging stays on even if the pointer returns.
  if (!press->dragging && glm::distance(event.position, press->pressPosition) >= DragThresholdPixels()) {
    press->dragging = data.dragging = true;
    drag->OnBeginDrag(data);
    // Handlers may have changed the scene; look the handler up again.
    drag = press->drag.Get();
  }
  if (press->dragging && drag) drag->OnDrag(data);
}

void UiEventSystem::Up(const PointerEvent& event) {
  const auto found = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == event.id; });
  if (found == presses_.end()) return;
  // Copied and erased before any callback, so handlers already see the pointer as released and
  // can't invalidate this record.
  const Press press = *found;
  presses_.erase(found);
  const UiPointerEventData data{event.id, event.position, event.position - press.lastPosition, press.pressPosition,
                                press.dragging};
  if (UiPointerHandler* handler = press.press.Get()) handler->OnPointerUp(data);
  // A drag taken by another handler (a list scrolled under a button) is not a click.
  const bool dragTakenElsewhere = press.dragging && press.drag.owner.Get() != press.press.owner.Get();
  if (press.press.owner.Get() && !dragTakenElsewhere) {
    // Raycast again after OnPointerUp, so a click needs the release to land on the same component
    // in the scene as it is now.
    const HandlerRef atRelease = HandlerOf(Raycast(event.position), false);
    UiPointerHandler* handler = press.press.Get();
    if (handler && atRelease.owner.Get() == press.press.owner.Get()) handler->OnPointerClick(data);
  }
  if (press.dragging) {
    if (UiPointerHandler* drag = press.drag.Get()) drag->OnEndDrag(data);
  }
}

void UiEventSystem::SetFocus(UiInputField* field) {
  if (focused_.Get() == field) return;
  // Stored before the event is raised, so listeners asking for focusedField get the new one.
  focused_ = field;
  onFocusChanged.Raise(field);
}

bool UiEventSystem::textInputActive() const {
  const UiInputField* field = focused_.Get();
  return field && field->isActiveAndEnabled();
}

}  // namespace lf
