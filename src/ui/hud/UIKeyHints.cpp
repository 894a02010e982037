// Key and controller-button hints beside the display's buttons.
#include "ui/hud/UIKeyHints.h"

#include <cmath>
#include <type_traits>

#include "core/localization/Localizator.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiText.h"

namespace lf {

namespace {

// How far a stick or trigger must go before it counts as the controller being used.
constexpr float GAMEPAD_AXIS_THRESHOLD = 0.5f;

// The switch has no default, so a compiler can warn when a new HudAction is left out. StatsPoints
// has no Control and gives nothing; FirstSource answers that action before it calls this.
std::optional<Control> ControlOf(HudAction action) {
  switch (action) {
    case HudAction::Attack: return Control::Attack;
    case HudAction::Skill: return Control::Skill;
    case HudAction::Use: return Control::Use;
    case HudAction::Inventory: return Control::Inventory;
    case HudAction::Pause: return Control::Pause;
    case HudAction::QuickSlot1: return Control::QuickSlot1;
    case HudAction::QuickSlot2: return Control::QuickSlot2;
    case HudAction::StatsPoints: return std::nullopt;
  }
  return std::nullopt;
}

// Arrows become glyphs, word-like keys go through the localizer, and letters and digits are
// computed from their position in the enum. Any other key gives an empty string, which makes
// Refresh hide the hint.
std::string KeyName(Runtime& runtime, Key key) {
  switch (key) {
    case Key::Up: return "\u2191";
    case Key::Down: return "\u2193";
    case Key::Left: return "\u2190";
    case Key::Right: return "\u2192";
    case Key::Space: return Localizator::GetTextByTag(runtime, "key.space");
    case Key::Enter: return Localizator::GetTextByTag(runtime, "key.enter");
    case Key::Escape: return Localizator::GetTextByTag(runtime, "key.escape");
    case Key::Tab: return "Tab";
    case Key::Backspace: return Localizator::GetTextByTag(runtime, "key.backspace");
    default: break;
  }
  const int index = static_cast<int>(key);
  // Relies on Key listing A to Z, and likewise the digits, consecutively and in order. For Key::C
  // the index is 2 past Key::A, so 'A' + 2 gives "C".
  if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + index - static_cast<int>(Key::A)));
  if (key >= Key::Digit0 && key <= Key::Digit9) {
    return std::string(1, static_cast<char>('0' + index - static_cast<int>(Key::Digit0)));
  }
  return {};
}

// These names are the same in every language, so unlike KeyName this needs no runtime to look them
// up.
std::string ButtonName(GamepadButton button) {
  switch (button) {
    case GamepadButton::South: return "A";
    case GamepadButton::East: return "B";
    case GamepadButton::West: return "X";
    case GamepadButton::North: return "Y";
    case GamepadButton::Back: return "Back";
    case GamepadButton::Guide: return "Guide";
    case GamepadButton::Start: return "Start";
    case GamepadButton::LeftStick: return "LS";
    case GamepadButton::RightStick: return "RS";
    case GamepadButton::LeftShoulder: return "LB";
    case GamepadButton::RightShoulder: return "RB";
    case GamepadButton::DPadUp: return "\u2191";
    case GamepadButton::DPadDown: return "\u2193";
    case GamepadButton::DPadLeft: return "\u2190";
    case GamepadButton::DPadRight: return "\u2192";
  }
  return {};
}

// The action's first source of the wanted kind.
template <typename Source>
std::optional<Source> FirstSource(HudAction action, const ControlsConfig& controls) {
  if (action == HudAction::StatsPoints) {
    // The branch has to be chosen at compile time: the two constants have different enum types,
    // and only one of them converts to the Source being returned.
    if constexpr (std::is_same_v<Source, Key>) return UIKeyHints::STATS_POINTS_KEY;
    else return UIKeyHints::STATS_POINTS_BUTTON;
  }
  const std::optional<Control> control = ControlOf(action);
  // Table order decides. For a control bound to a controller button and then to two keys, asking
  // for a Key skips the button and returns the first of the keys.
  for (const ControlBinding& binding : controls.bindings) {
    if (binding.control != control) continue;
    if (const Source* source = std::get_if<Source>(&binding.source)) return *source;
  }
  return std::nullopt;
}

// The name must match exactly, including case. An unknown one is reported on the "action" field
// and gives nothing, on which Configure drops the entry.
std::optional<HudAction> ReadAction(const JsonReader& reader) {
  static constexpr std::pair<std::string_view, HudAction> NAMES[] = {
      {"Attack", HudAction::Attack},       {"Skill", HudAction::Skill},          {"Use", HudAction::Use},
      {"Inventory", HudAction::Inventory}, {"StatsPoints", HudAction::StatsPoints}, {"Pause", HudAction::Pause},
      {"QuickSlot1", HudAction::QuickSlot1}, {"QuickSlot2", HudAction::QuickSlot2}};
  const std::string name = reader.String("action", {}, Presence::Required);
  for (const auto& [text, action] : NAMES) {
    if (text == name) return action;
  }
  reader.FieldError("action", "expected one of \"Attack\", \"Skill\", \"Use\", \"Inventory\", \"StatsPoints\", "
                              "\"Pause\", \"QuickSlot1\", \"QuickSlot2\"");
  return std::nullopt;
}

}  // namespace

std::optional<InputDevice> UIKeyHints::DeviceOf(const InputState& input) {
  bool mouse = false;
  // A touch settles the answer at once, but any other pointer event is only remembered, because
  // the controller must be checked before the mouse may win.
  for (const PointerEvent& event : input.pointerEvents()) {
    if (event.kind == PointerKind::Touch) return InputDevice::Touch;
    mouse = true;
  }
  const GamepadState& pad = input.gamepad();
  for (const ButtonState& button : pad.buttons) {
    // Only the press itself counts, so a button merely held down does not keep claiming the device
    // on later frames.
    if (button.wentDown) return InputDevice::Gamepad;
  }
  for (const float axis : pad.axes) {
    // The absolute value lets both directions of a stick count: -0.6 passes, while exactly 0.5
    // does not.
    if (std::abs(axis) > GAMEPAD_AXIS_THRESHOLD) return InputDevice::Gamepad;
  }
  if (mouse || !input.text().empty()) return InputDevice::KeyboardMouse;
  // The cast needs the Key values to run from 0 to KEY_COUNT - 1 without gaps.
  for (int i = 0; i < KEY_COUNT; ++i) {
    if (input.key(static_cast<Key>(i)).wentDown) return InputDevice::KeyboardMouse;
  }
  return std::nullopt;
}

// An empty result means there is nothing to name, and Refresh takes it as the signal to hide the
// hint.
std::string UIKeyHints::HintText(Runtime& runtime, HudAction action, InputDevice device, const ControlsConfig& controls) {
  switch (device) {
    case InputDevice::Touch: return {};
    case InputDevice::KeyboardMouse: {
      const std::optional<Key> key = FirstSource<Key>(action, controls);
      return key ? KeyName(runtime, *key) : std::string();
    }
    case InputDevice::Gamepad: {
      const std::optional<GamepadButton> button = FirstSource<GamepadButton>(action, controls);
      return button ? ButtonName(*button) : std::string();
    }
  }
  return {};
}

// Relabels even when the device is unchanged; Update compares first so that it does not look up
// every label each frame.
void UIKeyHints::SetDevice(InputDevice device) {
  device_ = device;
  Refresh();
}

void UIKeyHints::Refresh() {
  for (const Hint& hint : hints) {
    // No table is passed, so the labels come from ControlsConfig::Default().
    const std::string text = HintText(runtime(), hint.action, device_);
    if (UiText* label = hint.textView.Get()) label->text = text;
    if (Node* view = hint.view.Get()) view->SetActive(!text.empty());
  }
}

// Turns the paths stored by Configure into node references, so Configure must have run before. The
// results are appended, which keeps hints already put in the list by code.
void UIKeyHints::Awake() {
  for (const HintPaths& paths : paths_) {
    Hint hint;
    hint.action = paths.action;
    hint.view = paths.view.empty() ? nullptr : node().Find(paths.view);
    if (!paths.textView.empty()) {
      Node* text = node().Find(paths.textView);
      hint.textView = text ? text->GetComponent<UiText>() : nullptr;
    } else if (Node* view = hint.view.Get()) {
      hint.textView = view->GetComponentInChildren<UiText>(true);
    }
    // One of the two is enough for a hint to work. With neither, the entry is still added, and
    // Refresh skips its null references.
    if (!hint.view && !hint.textView) {
      // Uses the index from the template, not the position in paths_: if entry 0 was dropped for
      // its action, entry 1 is first in paths_ but is still reported as hints[1].
      Log::Warning(configPath_ + ".hints[" + std::to_string(paths.index) + "]: nothing at \"" + paths.view + "\"");
    }
    hints.push_back(hint);
  }
  paths_.clear();
  // Until input is seen or SetDevice is called, device_ is Touch, so this first pass hides the
  // hints.
  Refresh();
}

void UIKeyHints::Update(float /*deltaTime*/) {
  if (!followInput) return;
  const InputState* input = runtime().Service<InputState>();
  if (!input) return;
  const std::optional<InputDevice> used = DeviceOf(*input);
  // A frame without input gives nothing and leaves the last device's labels in place.
  if (used && *used != device_) SetDevice(*used);
}

void UIKeyHints::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  followInput = f.Bool("followInput", followInput);
  configPath_ = f.path();
  // Configuring again before Awake replaces the earlier entries instead of adding to them.
  paths_.clear();
  f.Array("hints", [this](const JsonReader& item, std::size_t index) {
    const std::optional<HudAction> action = ReadAction(item);
    if (!action) return;
    paths_.push_back({*action, item.String("view"), item.String("textView"), index});
  });
}

}  // namespace lf
