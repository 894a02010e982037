// The title screen's prompt.
#include "game/menu/MenuStartPrompt.h"

#include <cmath>

#include "core/localization/Localizator.h"
#include "core/scenes/Game.h"
#include "platform/input/InputState.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "ui/framework/UIConfigReading.h"
#include "platform/ui/UiText.h"

namespace lf {

// Reacts to the moment of pressing, not to holding: a key or button already down from before does
// not count.
bool MenuStartPrompt::AnyPress(const InputState& input) {
  for (int key = 0; key < KEY_COUNT; ++key) {
    if (input.KeyWentDown(static_cast<Key>(key))) return true;
  }
  for (const PointerEvent& event : input.pointerEvents()) {
    if (event.type == PointerEventType::Down) return true;
  }
  for (const ButtonState& button : input.gamepad().buttons) {
    if (button.wentDown) return true;
  }
  return false;
}

void MenuStartPrompt::Start() {
  if (UiText* text = prompt.Get()) text->text = Localizator::GetTextByTag(runtime(), PROMPT_TAG);
}

void MenuStartPrompt::Update(float /*deltaTime*/) {
  // Unscaled time keeps the blinking independent of the game's time scale.
  time_ += runtime().time().unscaledDeltaTime;
  // The period is a divisor below, so zero or less turns blinking off and leaves the alpha alone.
  if (UiText* text = prompt.Get(); text && blinkPeriod > 0.0f) {
    // Alpha swings between 1.0 and 0.1, once per period: with a period of 2 it is 1.0 at time 0
    // and 0.55 - 0.45 = 0.1 at time 1.
    text->color.a = 0.55f + 0.45f * std::cos(6.2831853f * time_ / blinkPeriod);
  }
  const InputState* input = runtime().Service<InputState>();
  if (entering_ || !input || !AnyPress(*input)) return;
  // Set before loading, so presses in later frames do not request the town again.
  entering_ = true;
  SceneLoader::LoadTown(runtime());
}

void MenuStartPrompt::Configure(const ComponentConfig& config) {
  ReadComponentReference(config, "prompt", prompt, "text");
  blinkPeriod = config.fields().Float("blinkPeriod", blinkPeriod);
}

void RegisterMenuComponents(ComponentRegistry& registry) { registry.Register<MenuStartPrompt>("MenuStartPrompt"); }

}  // namespace lf
