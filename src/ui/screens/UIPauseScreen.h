// The pause screen: resume, quit to the menu, the sound switch and the settings. The player
// controller pauses the game while it is shown (its onAppear / onDisappear), closes it on resume
// and, on quit, hides it with Hide(callback) before leaving for the menu.
#pragma once

#include <functional>
#include <string>

#include "platform/events/Event.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UICanvasController.h"

namespace lf {

class Node;
class UiText;
class UIActionButton;
class UIAnimation;
class UIToggleStageButton;

class UIPauseScreen : public UICanvasController {
 public:
  static constexpr const char* TITLE_TAG = "pause.title";
  static constexpr const char* RESUME_TAG = "pause.resume";
  static constexpr const char* QUIT_TAG = "pause.quit";
  static constexpr const char* SOUND_TAG = "pause.sound";
  static constexpr const char* SETTINGS_TAG = "pause.settings";

  Event<UIPauseScreen&> onResumeClicked;
  Event<UIPauseScreen&> onQuitClicked;
  // The settings controller of the scene opens the settings screen over this one.
  Event<UIPauseScreen&> onSettingsClicked;

  Weak<UiText> title;
  Weak<UIActionButton> resumeButton;
  Weak<UIActionButton> quitButton;
  Weak<UIToggleStageButton> soundButton;
  Weak<UIActionButton> settingsButton;  // may be empty
  Weak<Node> panel;
  Weak<UIAnimation> hideAnimation;
  std::string showClip;
  std::string hideClip;
  std::string buttonClip;

  // Shows the sound switch's current state, plays showClip, then pushes the screen; nothing while
  // it is already on the stack.
  void Show() override;
  // Plays hideClip, then pops the screen.
  void Close() override;
  // Hides the buttons at once, plays hideAnimation and calls callback when it completes (at once
  // without one). The screen stays on the stack: its owner leaves the scene.
  void Hide(std::function<void()> callback);

  // "title", "resumeButton", "quitButton", "soundButton", "settingsButton", "panel",
  // "hideAnimation" (nodes),
  // "showClip", "hideClip", "buttonClip" (clip names), and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  // The back key resumes, as the resume button does, unless an animation is playing.
  bool handleEscapeButton() const override;
  void OnEscapeButton() override;
  void Awake() override;

 public:
  // The labels again in the current language (the settings over this screen changed it).
  void Localize() const;
  void OnLanguageChanged() override { Localize(); }

 private:
  void OnSoundClicked();
};

}  // namespace lf
