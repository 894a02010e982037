// The pause screen.
#include "ui/screens/UIPauseScreen.h"

#include <utility>

#include "core/localization/Localizator.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UINavigationController.h"
#include "ui/framework/UIToggleStageButton.h"
#include "ui/screens/ScreenSounds.h"

namespace lf {

namespace {

// Turns the pause screen's buttons and back key into events for its owner. Resume, quit and
// settings play buttonClip and raise their event without touching the stack; only the sound switch
// is handled here. Show brings labels, panel and switch up to date before pushing the screen, and
// Close pops it. Hide just switches the panel off and runs the closing animation, leaving the
// screen pushed.
bool Playing(const Weak<UIAnimation>& animation) {
  const UIAnimation* playing = animation.Get();
  return playing && playing->isPlaying();
}

}  // namespace

void UIPauseScreen::Awake() {
  UICanvasController::Awake();
  if (UIActionButton* resume = resumeButton.Get()) {
    Track(resume->onClick().Subscribe([this](UiButton&) {
      ScreenSounds::Play(runtime(), buttonClip);
      onResumeClicked.Raise(*this);
    }));
  }
  if (UIActionButton* quit = quitButton.Get()) {
    Track(quit->onClick().Subscribe([this](UiButton&) {
      ScreenSounds::Play(runtime(), buttonClip);
      onQuitClicked.Raise(*this);
    }));
  }
  if (UIToggleStageButton* sound = soundButton.Get()) {
    Track(sound->onClick().Subscribe([this](UiButton&) { OnSoundClicked(); }));
  }
  if (UIActionButton* settings = settingsButton.Get()) {
    Track(settings->onClick().Subscribe([this](UiButton&) {
      ScreenSounds::Play(runtime(), buttonClip);
      onSettingsClicked.Raise(*this);
    }));
  }
  Localize();
}

void UIPauseScreen::Localize() const {
  Runtime& r = runtime();
  // Each element is optional: a reference that is not set is skipped, so a layout without a
  // settings button, for example, still gets its other labels.
  if (UiText* text = title.Get()) text->text = Localizator::GetTextByTag(r, TITLE_TAG);
  if (UIActionButton* resume = resumeButton.Get()) resume->SetText(Localizator::GetTextByTag(r, RESUME_TAG));
  if (UIActionButton* quit = quitButton.Get()) quit->SetText(Localizator::GetTextByTag(r, QUIT_TAG));
  if (UIActionButton* settings = settingsButton.Get()) settings->SetText(Localizator::GetTextByTag(r, SETTINGS_TAG));
  if (UIToggleStageButton* sound = soundButton.Get()) {
    if (UiText* text = sound->title.Get()) text->text = Localizator::GetTextByTag(r, SOUND_TAG);
  }
}

void UIPauseScreen::OnSoundClicked() {
  // The new state is derived from the shared switch and not from the button's look, so a change
  // made elsewhere is still flipped correctly and the button is then set to the result.
  const bool enable = !ScreenSounds::soundEnabled(runtime());
  ScreenSounds::SetEnableSound(runtime(), enable);
  if (UIToggleStageButton* sound = soundButton.Get()) sound->SetEnable(enable);
  // Played after the switch has changed, so the click is requested under the new setting.
  ScreenSounds::Play(runtime(), buttonClip);
}

void UIPauseScreen::Show() {
  // The pause key pressed again while paused: pushing a second entry would leave the screen up
  // after one resume.
  if (const UINavigationController* stack = navigation(); stack && stack->Contains(*this)) return;
  // The language may have changed since the screen was made.
  Localize();
  // Undoes an earlier Hide. Left inactive, the panel would have no buttons to press and
  // handleEscapeButton would refuse the back key too.
  if (Node* buttons = panel.Get()) buttons->SetActive(true);
  if (UIToggleStageButton* sound = soundButton.Get()) sound->SetEnable(ScreenSounds::soundEnabled(runtime()));
  ScreenSounds::Play(runtime(), showClip);
  UICanvasController::Show();
}

void UIPauseScreen::Close() {
  ScreenSounds::Play(runtime(), hideClip);
  UICanvasController::Close();
}

void UIPauseScreen::Hide(std::function<void()> callback) {
  // With the panel off handleEscapeButton returns false, so the back key cannot raise a resume
  // while the screen is being hidden.
  if (Node* buttons = panel.Get()) buttons->SetActive(false);
  if (UIAnimation* animation = hideAnimation.Get()) {
    animation->Play(std::move(callback));
  } else if (callback) {
    // Without an animation the callback runs before Hide returns. An empty one is skipped, since
    // calling an empty std::function throws.
    callback();
  }
}

bool UIPauseScreen::handleEscapeButton() const {
  const Node* buttons = panel.Get();
  // A missing panel counts as visible, so the back key still works in a layout without one. An
  // animation that is not set counts as not playing.
  return (!buttons || buttons->activeSelf()) && !Playing(appearAnimation) && !Playing(disappearAnimation) &&
         !Playing(hideAnimation);
}

void UIPauseScreen::OnEscapeButton() {
  ScreenSounds::Play(runtime(), buttonClip);
  // Raises the same event as the resume button and does not close the screen itself, so both ways
  // of resuming take the owner's one path.
  onResumeClicked.Raise(*this);
}

void UIPauseScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "title", title, "text");
  ReadComponentReference(config, "resumeButton", resumeButton, "action button");
  ReadComponentReference(config, "quitButton", quitButton, "action button");
  ReadComponentReference(config, "soundButton", soundButton, "toggle stage button");
  ReadComponentReference(config, "settingsButton", settingsButton, "action button");
  ReadNodeReference(config, "panel", panel);
  ReadComponentReference(config, "hideAnimation", hideAnimation, "screen animation");
  showClip = f.String("showClip", showClip);
  hideClip = f.String("hideClip", hideClip);
  buttonClip = f.String("buttonClip", buttonClip);
}

}  // namespace lf
