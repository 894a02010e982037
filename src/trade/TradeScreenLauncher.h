// Opens the trade or repair screen once a play scene with the display has started: `lanternfall
// --scene Town --screen trade|repair`, for screenshots and checks. The hero is put in front of the
// scene's trader (or repairer), who then serves the hero as after a talk, so the screen opens
// through the player's own path with the hero's backpack.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace lf {

class Runtime;

class TradeScreenLauncher : public Component {
 public:
  // "trade" or "repair".
  static bool Known(std::string_view screen);
  // A launcher that lives across scene loads and opens `screen` once.
  static TradeScreenLauncher* Start(Runtime& runtime, std::string screen);

  std::string screen;
  // Seconds (unscaled) to wait for the display before trying anyway.
  float waitForDisplay = 1.5f;

 protected:
  void Update(float deltaTime) override;

 private:
  void Open();
  float waited_ = 0.0f;
  bool done_ = false;
};

}  // namespace lf
