// The keyboard and game-controller focus of one screen: the arrows and the d-pad move it to the
// nearest button in that direction, Enter, Space and the controller's A press the focused button.
// The focused button shows its focus mark; a touch or click hides the mark until the next key.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Weak.h"

namespace lf {

class InputState;
class Node;
class UICustomButton;

enum class FocusMove { None, Up, Down, Left, Right };

class UIFocusNavigator {
 public:
  // The direction asked this frame (arrow keys, d-pad), or None.
  static FocusMove MoveOf(const InputState& input);
  // Whether the frame presses the focused button (Enter, Space or the controller's A went down).
  static bool SubmitOf(const InputState& input);

  // One frame of a screen that has the focus: the buttons under root that can be focused are
  // those active and not disabled. Moves, presses, and keeps the marks in step. The first key
  // focuses `preferred` when it can be focused, else the screen's first button.
  void Update(Node& root, const InputState& input, UICustomButton* preferred = nullptr);
  // Drops the focus (the screen lost the top of the stack or was hidden).
  void Clear();

  UICustomButton* focused() const { return focused_.Get(); }
  // Focuses button (shows its mark); nullptr clears.
  void SetFocused(UICustomButton* button);

  // Of candidates, the nearest one from `from` in direction move (by their screen rectangles'
  // centres, screen y down), or nothing when none lies that way.
  static std::optional<std::size_t> Nearest(glm::vec2 from, FocusMove move, const std::vector<glm::vec2>& candidates);

 private:
  Weak<UICustomButton> focused_;
};

}  // namespace lf
