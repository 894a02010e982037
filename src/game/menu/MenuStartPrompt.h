// The title screen's prompt until the main menu comes: a line inviting the player in, and the first
// key, click, tap or controller button enters the game through the town (which starts a new game
// when none is stored and sends a hero stored in the dungeon back down).
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentRegistry;
class InputState;
class UiText;

class MenuStartPrompt : public Component {
 public:
  static constexpr const char* PROMPT_TAG = "menu.start";

  Weak<UiText> prompt;  // the line; blinks slowly
  float blinkPeriod = 1.6f;

  // Whether this frame's input holds a press of any key, pointer or controller button.
  static bool AnyPress(const InputState& input);

  // "prompt" (a node with a UiText), "blinkPeriod".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  bool entering_ = false;
  float time_ = 0.0f;
};

// "MenuStartPrompt".
void RegisterMenuComponents(ComponentRegistry& registry);

}  // namespace lf
