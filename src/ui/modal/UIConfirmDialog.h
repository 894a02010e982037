// A yes / no question over the play or the menu. The answer goes to the callback; the dialog does
// not close itself: the callback's owner closes it.
#pragma once

#include <functional>
#include <string>

#include "platform/events/Event.h"
#include "ui/framework/UICanvasController.h"

namespace lf {

class UiText;
class UIActionButton;

class UIConfirmDialog : public UICanvasController {
 public:
  std::string showClip;
  std::string hideClip;
  std::string buttonClip;
  Weak<UIActionButton> confirmButton;
  Weak<UIActionButton> cancelButton;
  Weak<UiText> titleText;
  Weak<UiText> dialogText;

  void Show(const std::string& title, const std::string& text, std::function<void(bool)> callback);
  // The labels become the localised `yes` and `no`, the title and text the localised tags'.
  void ShowWithLocalization(const std::string& titleTag, const std::string& textTag, std::function<void(bool)> callback,
                            const std::string& yesTag = "confirm.yes", const std::string& noTag = "confirm.no");
  void Close() override;

  // "showClip", "hideClip", "buttonClip", "confirmButton", "cancelButton", "titleText",
  // "dialogText", and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  // The back key answers no.
  bool handleEscapeButton() const override;
  void OnEscapeButton() override;

 private:
  void Answer(bool yes);

  std::function<void(bool)> callback_;
};

}  // namespace lf
