// Opens one screen over the game once a scene with the display has started: `lanternfall --screen
// inventory|stats|map`, for screenshots and checks. It presses the display's own button, so the
// player controller opens the screen with the hero's backpack; where nothing answers (the screens
// not yet wired to the player, or a scene without a display) it shows the screen over a sample
// backpack instead, and pauses the game while it is up.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace lf {

class Runtime;
class SampleInventory;

class UIScreenLauncher : public Component {
 public:
  // "inventory", "stats" or "map".
  static bool Known(std::string_view screen);
  // A launcher that lives across scene loads and opens `screen` once.
  static UIScreenLauncher* Start(Runtime& runtime, std::string screen);

  std::string screen;
  // Seconds (unscaled) to wait for a display before opening over whatever the scene shows.
  float waitForDisplay = 1.5f;

  ~UIScreenLauncher() override;

 protected:
  void Update(float deltaTime) override;

 private:
  void Open();
  bool OpenInventory();
  bool OpenStats();

  std::unique_ptr<SampleInventory> sample_;
  float waited_ = 0.0f;
  int settleFrames_ = 0;
  bool done_ = false;
};

}  // namespace lf
