// Keyboard and game-controller focus over a screen's buttons.
#include "ui/framework/UIFocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/InputState.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiRect.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

namespace {

// Moves the keyboard and controller focus over a screen's buttons, with one Update per frame.
// Update first drops a focus that a pointer press or a disabled button has ended. On a key it then
// gathers the focusable buttons under root and gives the first focus, presses the focused button,
// or asks Nearest for the next one. The focus is held weakly, and SetFocused is the one place that
// changes it, so the old and new marks switch together.
bool Pressed(const InputState& input, Key key, GamepadButton pad) {
  return input.KeyWentDown(key) || input.gamepad().button(pad).wentDown;
}

bool Focusable(const UICustomButton& button) {
  if (!button.isActiveAndEnabled() || button.disable()) return false;
  const UiButton* widget = button.buttonWidget();
  return widget && widget->IsInteractable();
}

// A button that has no screen rectangle is placed at the screen origin, so it still takes part in
// the search.
glm::vec2 CentreOf(const UICustomButton& button) {
  if (const UiRect* rect = button.node().GetComponent<UiRect>()) {
    if (const std::optional<ScreenRect> screen = rect->screenRect()) {
      return {screen->x + screen->width * 0.5f, screen->y + screen->height * 0.5f};
    }
  }
  return glm::vec2(0.0f);
}

bool AnyPointerWentDown(const InputState& input) {
  return std::any_of(input.pointers().begin(), input.pointers().end(), [](const Pointer& p) { return p.wentDown; });
}

}  // namespace

FocusMove UIFocusNavigator::MoveOf(const InputState& input) {
  // The order decides when several directions go down in one frame: Up wins over Down, then Left,
  // then Right.
  if (Pressed(input, Key::Up, GamepadButton::DPadUp)) return FocusMove::Up;
  if (Pressed(input, Key::Down, GamepadButton::DPadDown)) return FocusMove::Down;
  if (Pressed(input, Key::Left, GamepadButton::DPadLeft)) return FocusMove::Left;
  if (Pressed(input, Key::Right, GamepadButton::DPadRight)) return FocusMove::Right;
  return FocusMove::None;
}

bool UIFocusNavigator::SubmitOf(const InputState& input) {
  return input.KeyWentDown(Key::Enter) || input.KeyWentDown(Key::Space) ||
         input.gamepad().button(GamepadButton::South).wentDown;
}

std::optional<std::size_t> UIFocusNavigator::Nearest(glm::vec2 from, FocusMove move,
                                                     const std::vector<glm::vec2>& candidates) {
  std::optional<std::size_t> best;
  float bestScore = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const glm::vec2 d = candidates[i] - from;  // screen y grows downwards
    float along = 0.0f;
    float across = 0.0f;
    switch (move) {
      // along is the distance in the asked direction and across the offset to the side, whose sign
      // does not matter because the score takes its absolute value.
      case FocusMove::Up: along = -d.y; across = d.x; break;
      case FocusMove::Down: along = d.y; across = d.x; break;
      case FocusMove::Left: along = -d.x; across = d.y; break;
      case FocusMove::Right: along = d.x; across = d.y; break;
      case FocusMove::None: return std::nullopt;
    }
    if (along <= 0.5f) continue;  // not that way (or level with the focus)
    // Straight ahead beats a nearer button off to the side.
    const float score = along + 2.0f * std::abs(across);
    // Moving right, a button 100 ahead and level scores 100, while one 60 ahead and 30 aside
    // scores 120, so the first wins. On a tie the earlier candidate stays.
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

void UIFocusNavigator::SetFocused(UICustomButton* button) {
  UICustomButton* previous = focused_.Get();
  if (previous == button) {
    // The button may have dropped its own mark in OnDisable while focused_ still names it, so the
    // mark is put back.
    if (button && !button->focused()) button->SetFocused(true);
    return;
  }
  if (previous) previous->SetFocused(false);
  focused_ = button;
  if (button) button->SetFocused(true);
}

void UIFocusNavigator::Clear() { SetFocused(nullptr); }

void UIFocusNavigator::Update(Node& root, const InputState& input, UICustomButton* preferred) {
  // A touch or a click takes over from the keys: the mark goes until the next key.
  if (AnyPointerWentDown(input)) {
    Clear();
    return;
  }
  const FocusMove move = MoveOf(input);
  const bool submit = SubmitOf(input);
  UICustomButton* current = focused_.Get();
  // Checked before the keys are looked at, so the mark leaves a button that was just disabled even
  // in a frame without input.
  if (current && !Focusable(*current)) {
    Clear();
    current = nullptr;
  }
  if (move == FocusMove::None && !submit) return;

  std::vector<UICustomButton*> all;
  root.GetComponentsInChildren(all);
  std::vector<UICustomButton*> buttons;
  for (UICustomButton* button : all) {
    if (Focusable(*button)) buttons.push_back(button);
  }
  if (buttons.empty()) return;
  if (!current) {
    // The first key shows the focus (on the screen's choice, or its first button); it presses
    // nothing yet.
    const bool preferredHere = preferred && std::find(buttons.begin(), buttons.end(), preferred) != buttons.end();
    SetFocused(preferredHere ? preferred : buttons.front());
    return;
  }
  // Submit wins over a move in the same frame. The click handlers may change the screen, so the
  // gathered pointers are not used after the press.
  if (submit) {
    current->Press();
    return;
  }
  std::vector<glm::vec2> centres;
  std::vector<UICustomButton*> others;
  for (UICustomButton* button : buttons) {
    if (button == current) continue;
    others.push_back(button);
    centres.push_back(CentreOf(*button));
  }
  // others and centres share their indexes, so the result picks the button directly. When nothing
  // lies that way the focus stays where it is.
  if (const std::optional<std::size_t> next = Nearest(CentreOf(*current), move, centres)) SetFocused(others[*next]);
}

}  // namespace lf
