// The conversation screen: "{name} :" over the speaker's current line. A tap anywhere shows the next
// page of a line that did not fit, else the next line; when the speaker has no more lines the
// owner's callback runs (the owner closes the screen in it). Every line is paged, not only the
// first, so a long line is never cut off.
#pragma once

#include <functional>
#include <string>

#include "ui/framework/UICanvasController.h"

namespace lf {

class DialogController;
class UIBlinkAnimation;
class UiButton;
class UiText;

class UIDialogScreen : public UICanvasController {
 public:
  Weak<UiButton> button;  // the whole-screen button that advances the conversation
  std::string buttonClip = "ButtonClick";
  Weak<UiText> titleText;
  Weak<UiText> dialogText;
  Weak<UIBlinkAnimation> markerAnimation;  // the marker that invites the next tap

  // Starts the conversation with its first line. A controller with no lines calls the callback at
  // once and nothing is shown.
  void Show(DialogController& dialogController, std::function<void()> callback);
  // The whole conversation protocol for the player's screens: the partner's DialogController prepares
  // a talk with the hero; false (nothing shown) without a controller or when it has nothing to say.
  // Otherwise the screen shows and, when the talk has run out, closes itself and calls `closed`.
  bool Open(Node& hero, Node& partner, std::function<void()> closed);
  // The tap: next page, or next line, or the end.
  void Advance();

  // The part of the current line still to be shown.
  const std::string& textToDisplay() const { return textToDisplay_; }
  // The current page.
  std::string currentPage() const;

  // "button", "buttonClip", "titleText", "dialogText", "markerAnimation", and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  void Page(const std::string& text);
  void End();

  Weak<DialogController> dialogController_;
  std::function<void()> callback_;
  std::string textToDisplay_;
  std::string fallbackPage_;  // the page when there is no text widget
};

// "UIDialogScreen".
void RegisterDialogScreenComponents(ComponentRegistry& registry);

}  // namespace lf
