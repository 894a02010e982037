// The confirmation dialog.
#include "ui/modal/UIConfirmDialog.h"

#include <utility>

#include "core/localization/Localizator.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/screens/ScreenSounds.h"

namespace lf {

// Asks a yes or no question and hands the answer to whoever asked. Both Show variants store the
// callback and fill the texts before pushing the screen; the two buttons, wired here, and the back
// key then all end in Answer, which sounds the click and calls the callback. Neither an answer nor
// Close clears the callback, so it can run several times until the next Show replaces it.
void UIConfirmDialog::Awake() {
  UICanvasController::Awake();
  if (UIActionButton* confirm = confirmButton.Get()) {
    Track(confirm->onClick().Subscribe([this](UiButton&) { Answer(true); }));
  }
  if (UIActionButton* cancel = cancelButton.Get()) {
    Track(cancel->onClick().Subscribe([this](UiButton&) { Answer(false); }));
  }
}

void UIConfirmDialog::Answer(bool yes) {
  ScreenSounds::Play(runtime(), buttonClip);
  // Kept: the owner may answer again after a refusal it showed (the dialog stays open).
  if (callback_) {
    // The callback may call Show for a follow-up question, which overwrites callback_; running a
    // local copy keeps the function alive until it returns.
    const std::function<void(bool)> call = callback_;
    call(yes);
  }
}

void UIConfirmDialog::Show(const std::string& title, const std::string& text, std::function<void(bool)> callback) {
  callback_ = std::move(callback);
  if (UiText* view = titleText.Get()) view->text = title;
  if (UiText* view = dialogText.Get()) view->text = text;
  UICanvasController::Show();
  ScreenSounds::Play(runtime(), showClip);
}

// Plain Show leaves the button labels alone, so they keep the texts last set here.
void UIConfirmDialog::ShowWithLocalization(const std::string& titleTag, const std::string& textTag,
                                           std::function<void(bool)> callback, const std::string& yesTag,
                                           const std::string& noTag) {
  Runtime& r = runtime();
  if (UIActionButton* confirm = confirmButton.Get()) confirm->SetText(Localizator::GetTextByTag(r, yesTag));
  if (UIActionButton* cancel = cancelButton.Get()) cancel->SetText(Localizator::GetTextByTag(r, noTag));
  Show(Localizator::GetTextByTag(r, titleTag), Localizator::GetTextByTag(r, textTag), std::move(callback));
}

void UIConfirmDialog::Close() {
  UICanvasController::Close();
  ScreenSounds::Play(runtime(), hideClip);
}

// False while either animation plays, so the back key is not taken as an answer mid-transition; an
// animation that is not set counts as finished.
bool UIConfirmDialog::handleEscapeButton() const {
  const UIAnimation* appear = appearAnimation.Get();
  const UIAnimation* disappear = disappearAnimation.Get();
  return !(appear && appear->isPlaying()) && !(disappear && disappear->isPlaying());
}

void UIConfirmDialog::OnEscapeButton() { Answer(false); }

void UIConfirmDialog::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  showClip = f.String("showClip", showClip);
  hideClip = f.String("hideClip", hideClip);
  buttonClip = f.String("buttonClip", buttonClip);
  ReadComponentReference(config, "confirmButton", confirmButton, "action button");
  ReadComponentReference(config, "cancelButton", cancelButton, "action button");
  ReadComponentReference(config, "titleText", titleText, "text");
  ReadComponentReference(config, "dialogText", dialogText, "text");
}

}  // namespace lf
