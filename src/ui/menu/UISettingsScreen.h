// The settings screen, from the menu and from the pause screen: sound and music switches, the
// language (the next one at each press, applied at once), the touch controls' size, full screen
// (only where there is a window to make full screen), and close. Each row raises its event; the
// settings controller changes the setting and the screen shows the new state.
#pragma once

#include <string>

#include "platform/events/Event.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UICanvasController.h"

namespace lf {

class SettingsDataProvider;
class UiText;
class UIActionButton;
class UICustomButton;
class UIParamField;

class UISettingsScreen : public UICanvasController {
 public:
  static constexpr const char* TITLE_TAG = "settings.title";
  static constexpr const char* SOUND_TAG = "settings.sound";
  static constexpr const char* MUSIC_TAG = "settings.music";
  static constexpr const char* LANGUAGE_TAG = "settings.language";
  static constexpr const char* CONTROLS_TAG = "settings.controls";
  static constexpr const char* FULLSCREEN_TAG = "settings.fullscreen";
  static constexpr const char* CLOSE_TAG = "settings.close";
  static constexpr const char* ON_TAG = "settings.on";
  static constexpr const char* OFF_TAG = "settings.off";

  Event<UISettingsScreen&> onSoundClicked;
  Event<UISettingsScreen&> onMusicClicked;
  Event<UISettingsScreen&> onLanguageClicked;
  Event<UISettingsScreen&> onControlsSizeClicked;
  Event<UISettingsScreen&> onFullscreenClicked;

  std::string buttonClip;
  Weak<UiText> title;
  // Each row is a button with a param field (the setting's title and its value).
  Weak<UICustomButton> soundButton;
  Weak<UICustomButton> musicButton;
  Weak<UICustomButton> languageButton;
  Weak<UICustomButton> controlsButton;
  Weak<UICustomButton> fullscreenButton;
  Weak<UIActionButton> closeButton;

  // Shows the current settings and the screen; nothing while it is already on the stack.
  void Show(SettingsDataProvider& provider);
  // Shows the settings as they stand and relocalises every label.
  void Refresh();
  void OnLanguageChanged() override { Refresh(); }

  // "title" (text), "soundButton", "musicButton", "languageButton", "controlsButton",
  // "fullscreenButton" (nodes with a custom button and a param field), "closeButton",
  // "buttonClip", and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  bool handleEscapeButton() const override;
  void OnEscapeButton() override;

 private:
  void SetRow(const Weak<UICustomButton>& row, const char* tag, const std::string& value) const;
  std::string Switch(bool value) const;

  SettingsDataProvider* provider_ = nullptr;  // the scene's settings controller
};

}  // namespace lf
