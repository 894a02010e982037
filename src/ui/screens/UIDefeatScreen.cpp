// The defeat screen.
#include "ui/screens/UIDefeatScreen.h"

#include <utility>

#include "core/localization/Localizator.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/screens/ScreenSounds.h"

namespace lf {

// Carries the hero's defeat from Show to a single callback. Show stores the callback, locks the
// button and sets unlockAt_, and Update enables the button once that time has passed. A click or
// the back key then enters Confirm, which locks the button again and reaches Finish through the
// fade, or directly when there is none. Finish restores the theme and hands control back to the
// caller.
void UIDefeatScreen::Awake() {
  UICanvasController::Awake();
  if (UIActionButton* confirm = button.Get()) {
    Track(confirm->onClick().Subscribe([this](UiButton&) { Confirm(); }));
  }
}

void UIDefeatScreen::Show(std::function<void()> callback) {
  callback_ = std::move(callback);
  Localize();
  if (UIActionButton* confirm = button.Get()) confirm->SetDisable(true);
  // Counted from the time of the frame it is shown in, whatever the order of updates.
  unlockAt_ = runtime().time().unscaledTime + enableDelay;
  UICanvasController::Show();
}

void UIDefeatScreen::Localize() const {
  Runtime& r = runtime();
  if (UiText* text = titleText.Get()) text->text = Localizator::GetTextByTag(r, TITLE_TAG);
  if (UiText* text = descriptionText.Get()) text->text = Localizator::GetTextByTag(r, DESCRIPTION_TAG);
  if (UIActionButton* confirm = button.Get()) confirm->SetText(Localizator::GetTextByTag(r, BUTTON_TAG));
}

bool UIDefeatScreen::buttonEnabled() const {
  const UIActionButton* confirm = button.Get();
  return confirm && !confirm->disable();
}

void UIDefeatScreen::Confirm() {
  UIActionButton* confirm = button.Get();
  // A locked button (the first second, or already pressed) does nothing.
  if (confirm && confirm->disable()) return;
  if (confirm) confirm->SetDisable(true);
  // Drops any pending unlock, so that Update cannot enable the button again while the fade plays.
  unlockAt_.reset();
  // The fade ends some time later and the screen may be gone by then, so the handler checks a weak
  // reference instead of using this.
  Weak<UIDefeatScreen> self(this);
  if (UIAnimation* fade = fadeAnimation.Get()) {
    fade->Play([self] {
      if (UIDefeatScreen* screen = self.Get()) screen->Finish();
    });
  } else {
    Finish();
  }
}

void UIDefeatScreen::Finish() {
  // The jingle played once; the theme it replaced comes back for the hero raised again.
  if (!defeatClip.empty()) ScreenSounds::PlayBackTheme(runtime());
  // callback_ is emptied before the call: a second Finish finds nothing to run, and a callback
  // that calls Show again does not lose the new one.
  if (std::function<void()> call = std::exchange(callback_, {})) call();
}

void UIDefeatScreen::ViewWillAppear() { ScreenSounds::SetTheme(runtime(), defeatClip, false); }

bool UIDefeatScreen::handleEscapeButton() const {
  const UIAnimation* fade = fadeAnimation.Get();
  // Without a button buttonEnabled is false, so the back key does nothing then.
  return buttonEnabled() && !(fade && fade->isPlaying());
}

void UIDefeatScreen::OnEscapeButton() { Confirm(); }

void UIDefeatScreen::Update(float deltaTime) {
  UICanvasController::Update(deltaTime);
  // The screen shows while everything else may stand still: unscaled time.
  if (!unlockAt_ || runtime().time().unscaledTime < *unlockAt_) return;
  // Shown at 20.0 with enableDelay 1.0, the button stays locked at 20.9 and unlocks in the first
  // frame at or after 21.0. Clearing the time makes this happen once, so later frames do not undo
  // the lock set by Confirm.
  unlockAt_.reset();
  if (UIActionButton* confirm = button.Get()) confirm->SetDisable(false);
}

void UIDefeatScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "fadeAnimation", fadeAnimation, "screen animation");
  ReadComponentReference(config, "button", button, "action button");
  ReadComponentReference(config, "titleText", titleText, "text");
  ReadComponentReference(config, "descriptionText", descriptionText, "text");
  enableDelay = f.Float("enableDelay", enableDelay);
  defeatClip = f.String("defeatClip", defeatClip);
}

}  // namespace lf
