// Small labels beside the display's buttons naming the key or the controller button that does the
// same, for the device the player used last: nothing on touch, the keyboard's keys after a key or
// the mouse, the controller's buttons after the controller.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/Controls.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Node;
class Runtime;
class UiText;

enum class InputDevice { Touch, KeyboardMouse, Gamepad };

// What a hint stands for: the display's buttons.
enum class HudAction { Attack, Skill, Use, Inventory, StatsPoints, Pause, QuickSlot1, QuickSlot2 };

class UIKeyHints : public Component {
 public:
  // The stat-points control is not in the controls table; the desktop input binds these to it.
  static constexpr Key STATS_POINTS_KEY = Key::C;
  static constexpr GamepadButton STATS_POINTS_BUTTON = GamepadButton::DPadDown;

  struct Hint {
    HudAction action = HudAction::Attack;
    Weak<Node> view;       // shown when there is something to name
    Weak<UiText> textView;  // the name (default: the first text at or below view)
  };

  std::vector<Hint> hints;
  // Read the runtime's InputState every frame and follow its device; off: only SetDevice.
  bool followInput = true;

  // The device the labels are for, and the labels shown or hidden for it.
  void SetDevice(InputDevice device);
  InputDevice device() const { return device_; }
  // Fills the labels again (a language switch).
  void Refresh();

  // Which device this frame's input came from, or nothing when there was none. A touch wins over
  // the controller and the controller over the keyboard and mouse within one frame; a controller
  // stick counts once pushed past half way, the mouse once it moves or clicks.
  static std::optional<InputDevice> DeviceOf(const InputState& input);
  // The label of the action on the device: "" on touch (and for an action the device has no
  // binding for); key names that are words are localised ("key.space" ...).
  static std::string HintText(Runtime& runtime, HudAction action, InputDevice device,
                              const ControlsConfig& controls = ControlsConfig::Default());

  // "followInput", "hints": [{"action": "Attack" | "Skill" | "Use" | "Inventory" | "StatsPoints" |
  // "Pause" | "QuickSlot1" | "QuickSlot2", "view": a path below this node, "textView": a path below
  // this node}].
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  struct HintPaths {
    HudAction action;
    std::string view, textView;
    std::size_t index;  // in the template's list
  };
  std::vector<HintPaths> paths_;
  std::string configPath_;  // where the template wrote the paths, for messages
  InputDevice device_ = InputDevice::Touch;
};

}  // namespace lf
