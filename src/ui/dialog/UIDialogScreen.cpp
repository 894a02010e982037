// The conversation screen.
#include "ui/dialog/UIDialogScreen.h"

#include <utility>

#include "core/localization/Localizator.h"
#include "dialogs/DialogController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "ui/dialog/DialogPaging.h"
#include "ui/framework/UIBlinkAnimation.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/screens/ScreenSounds.h"

namespace lf {

// Runs a conversation one page at a time. Show takes the first line from the controller, and each
// tap goes through Advance, which first uses up textToDisplay_ and only then asks the controller
// for another line. Page fits a text to the widget and leaves the remainder in textToDisplay_. End
// forgets the conversation and runs the stored callback, which is how Open gets the screen closed.
void UIDialogScreen::Awake() {
  UICanvasController::Awake();
  if (UiButton* b = button.Get()) {
    // The handler holds a weak reference, so a click that arrives after the screen is gone does
    // nothing.
    Weak<UIDialogScreen> self(this);
    Track(b->onClick.Subscribe([self](UiButton&) {
      if (UIDialogScreen* screen = self.Get()) screen->Advance();
    }));
  }
}

void UIDialogScreen::Show(DialogController& dialogController, std::function<void()> callback) {
  dialogController_ = &dialogController;
  callback_ = std::move(callback);
  textToDisplay_.clear();
  if (UiText* title = titleText.Get()) {
    title->text = Localizator::GetTextByTag(runtime(), dialogController.id()) + " :";
  }
  const Dialog first = dialogController.GetDialog();
  if (first.compelted()) {
    // The marker may still be blinking from an earlier conversation, as End does not stop it.
    if (UIBlinkAnimation* marker = markerAnimation.Get()) marker->Stop();
    End();
    return;
  }
  // The text is in place before the screen is pushed, so onShowed handlers already find the first
  // page.
  Page(Localizator::GetTextByTag(runtime(), first.text));
  UICanvasController::Show();
  if (UIBlinkAnimation* marker = markerAnimation.Get()) marker->Play();
}

bool UIDialogScreen::Open(Node& hero, Node& partner, std::function<void()> closed) {
  DialogController* controller = partner.GetComponent<DialogController>();
  if (!controller || !controller->InitDialog(hero)) return false;
  Weak<UIDialogScreen> self(this);
  // The callback checks the screen before closing it, but `closed` runs either way, so the caller
  // hears of the end even if the screen is already hidden or gone.
  Show(*controller, [self, closed = std::move(closed)] {
    if (UIDialogScreen* screen = self.Get(); screen && screen->show()) screen->Close();
    if (closed) closed();
  });
  return true;
}

void UIDialogScreen::Advance() {
  if (!textToDisplay_.empty()) {
    ScreenSounds::Play(runtime(), buttonClip);
    // Passes a copy, because Page takes a reference and overwrites textToDisplay_ itself.
    Page(std::string(textToDisplay_));
    return;
  }
  DialogController* controller = dialogController_.Get();
  // A controller that vanished in mid-conversation is replaced by the empty dialog.
  const Dialog next = controller ? controller->GetDialog() : Dialog::Empty();
  if (next.compelted()) {
    End();
    return;
  }
  Page(Localizator::GetTextByTag(runtime(), next.text));
  ScreenSounds::Play(runtime(), buttonClip);
}

// The full text goes into the widget first, since only its layout can tell how many characters
// fit. Without a widget the count stays 0 and PageText returns everything as one page.
void UIDialogScreen::Page(const std::string& text) {
  UiText* widget = dialogText.Get();
  int visible = 0;
  if (widget) {
    widget->text = text;
    visible = widget->layout().visibleCharacters;
  }
  DialogPage page = PageText(text, visible);
  // The widget cuts what does not fit itself; it is given the page only, so a cut never falls inside
  // a character and the next page starts where this one ended.
  if (widget) widget->text = page.shown;
  fallbackPage_ = page.shown;
  textToDisplay_ = std::move(page.rest);
}

std::string UIDialogScreen::currentPage() const {
  if (const UiText* widget = dialogText.Get()) return widget->text;
  return fallbackPage_;
}

void UIDialogScreen::End() {
  dialogController_ = nullptr;
  textToDisplay_.clear();
  // The callback is taken out of the member before it runs, so it can start another conversation
  // on this screen without its new callback being lost, and a second End does not call it again.
  if (std::function<void()> call = std::exchange(callback_, {})) call();
}

void UIDialogScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "button", button, "button");
  buttonClip = f.String("buttonClip", buttonClip);
  ReadComponentReference(config, "titleText", titleText, "text");
  ReadComponentReference(config, "dialogText", dialogText, "text");
  ReadComponentReference(config, "markerAnimation", markerAnimation, "blink animation");
}

void RegisterDialogScreenComponents(ComponentRegistry& registry) {
  registry.Register<UIDialogScreen>("UIDialogScreen");
}

}  // namespace lf
