// The settings of the app as the settings screen shows them: the sound and music switches (kept
// by the sound manager), the language (the localisation's), the touch controls' size and full
// screen, each stored in the key-value store with the other settings and applied at once. Placed
// in the menu and the play scenes; in play the pause screen's settings button opens the screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "ui/menu/SettingsDataProvider.h"

namespace lf {

class ComponentRegistry;
class KeyValueStore;
class UiCanvas;
class UISettingsScreen;

class SettingsController : public Component, public SettingsDataProvider {
 public:
  static constexpr const char* CONTROLS_KEY = "display.controls.scale";
  static constexpr const char* FULLSCREEN_KEY = "display.fullscreen";
  static constexpr int DEFAULT_CONTROLS_SIZE = 100;
  // The sizes the controls button steps through, in percent.
  static constexpr std::array<int, 4> CONTROLS_SIZES{80, 100, 125, 150};

  Event<SettingsController&> onLanguageChanged;

  // The stored size, or the default when none or one not offered is stored.
  static int StoredControlsSize(const KeyValueStore& store);
  // The size after `size` in CONTROLS_SIZES (wrapping; the default's next for an unknown one).
  static int NextControlsSize(int size);

  void ShowSettings();

  // The screen's actions.
  void ToggleSound();
  void ToggleMusic();
  void NextLanguage();
  void NextControlsSize();
  void ToggleFullscreen();

  // SettingsDataProvider.
  bool sound() const override;
  bool music() const override;
  std::string languageName() const override;
  int controlsSize() const override;
  bool fullscreenAvailable() const override;
  bool fullscreen() const override;

 protected:
  void Start() override;

 private:
  // A canvas of touch controls with the scaling it was made with.
  struct ScaledCanvas {
    Weak<UiCanvas> canvas;
    float referenceDpi = 0.0f;
    glm::vec2 minimumSize{0.0f};
  };

  void WireScreens();
  // Every screen's labels in the language just chosen.
  void RelocalizeScreens();
  // The controls' canvases (the heads-up display's) drawn at the stored size.
  void ApplyControlsSize();

  Weak<UISettingsScreen> screen_;
  std::vector<ScaledCanvas> controls_;
};

// "SettingsController".
void RegisterSettingsComponents(ComponentRegistry& registry);

}  // namespace lf
