// Screens on canvases: visibility through the canvas, the navigation stack, the back key and focus.
#include "ui/framework/UICanvasController.h"

#include "platform/input/Controls.h"
#include "platform/input/InputState.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiCanvas.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UINavigationController.h"

namespace lf {

namespace {

// The back key as one control: Escape, the controller's B or Back.
ButtonState BackKey(const InputState& input) {
  // Built on the first call and shared by all screens.
  static const Controls controls;
  return controls.Read(input)[Control::Back];
}

}  // namespace

UiCanvas* UICanvasController::canvasWidget() const {
  if (UiCanvas* set = canvas.Get()) return set;
  return node().GetComponent<UiCanvas>();
}

// The canvas is the source of truth when there is one, so enabling it elsewhere also changes the
// result; the base class's own state counts only without a canvas.
bool UICanvasController::show() const {
  const UiCanvas* widget = canvasWidget();
  return widget ? widget->enabled() : UIController::show();
}

void UICanvasController::SetShow(bool value) {
  UIController::SetShow(value);
  if (UiCanvas* widget = canvasWidget()) widget->SetEnabled(value);
  if (!value) focus_.Clear();
}

// Does not enable the canvas itself: that is left to the navigation controller, so without one
// only the event is raised.
void UICanvasController::Show() {
  if (UINavigationController* navigationController = navigation()) navigationController->Push(*this);
  onShowed.Raise(*this);
}

void UICanvasController::Close() {
  if (UINavigationController* navigationController = navigation()) navigationController->Pop(*this);
  onClosed.Raise(*this);
}

// Looks the controller up on first need and remembers it, hence the const_cast in a const method.
// A failed search is repeated on the next call. The result is nullptr when rootControler is some
// other kind of controller.
UINavigationController* UICanvasController::navigation() const {
  if (!rootControler && findNavigation) {
    UICanvasController& self = const_cast<UICanvasController&>(*this);
    self.rootControler = runtime().FindComponent<UINavigationController>(true);
  }
  return dynamic_cast<UINavigationController*>(rootControler.Get());
}

bool UICanvasController::OnTop() const {
  const UINavigationController* navigationController = navigation();
  return !navigationController || navigationController->activeController() == this;
}

bool UICanvasController::EscapeEligible() const { return show() && handleEscapeButton() && OnTop(); }

void UICanvasController::Configure(const ComponentConfig& config) {
  UIController::Configure(config);
  ReadComponentReference(config, "canvas", canvas, "canvas");
  findNavigation = config.fields().Bool("findNavigation", findNavigation);
}

void UICanvasController::Awake() {
  // Hidden until pushed, unless its navigation controller already placed it as its default.
  const UINavigationController* navigationController = navigation();
  if (!navigationController || !navigationController->Contains(*this)) SetShow(false);
}

void UICanvasController::Update(float /*deltaTime*/) {
  const InputState* input = runtime().Service<InputState>();
  if (!input) return;
  UpdateEscape(*input);
  if (show() && OnTop() && handlesFocus()) {
    focus_.Update(node(), *input, firstFocus());
  } else {
    // Hidden or covered screens drop their focus each frame, so it does not linger on a button the
    // player cannot use.
    focus_.Clear();
  }
}

// The key must go down and come up while this screen is eligible. If a press closes the screen
// above on release, or began before this screen came on top, this screen has not seen it go down
// and ignores the release.
void UICanvasController::UpdateEscape(const InputState& input) {
  if (!EscapeEligible()) {
    isFocused = false;
    return;
  }
  const ButtonState back = BackKey(input);
  if (back.wentDown) isFocused = true;
  if (!isFocused) return;
  if (back.wentUp) {
    // Cleared before the handler runs, because the handler may close this screen or open another.
    isFocused = false;
    OnEscapeButton();
  }
}

}  // namespace lf
