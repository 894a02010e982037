// A single-line text field: a click focuses it (through the UiEventSystem, which then hands it
// the typed text every frame), Backspace deletes, Left and Right move the caret (held keys
// repeat), Enter submits and ends editing, a press elsewhere ends editing. The text shows in
// its textView, the placeholder in placeholderView while the text is empty; the field itself
// draws the caret in its colour. keyboardActive() is what the on-screen keyboard follows.
#pragma once

#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/input/InputState.h"
#include "platform/scene/Weak.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPointerHandler.h"

namespace lf {

class UiText;

class UiInputField : public UiGraphic, public UiPointerHandler {
 public:
  static constexpr float REPEAT_DELAY = 0.5f;      // seconds a key is held before it repeats
  static constexpr float REPEAT_INTERVAL = 0.05f;  // seconds between repeats

  std::string placeholder;
  int maxLength = 0;  // code points; 0: no limit
  bool interactable = true;
  float caretWidth = 2.0f;         // canvas units
  float caretBlinkPeriod = 1.0f;   // seconds; the caret shows for the first half (unscaled time)

  // Raised by typing and deleting (not by SetText) with the new text.
  Event<UiInputField&, const std::string&> onChanged;
  // Raised by Enter with the text, before editing ends.
  Event<UiInputField&, const std::string&> onSubmit;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to maxLength) and puts the caret at its end.
  void SetText(std::string_view utf8);
  // The caret's place in code points from the start.
  int caret() const { return caret_; }

  // Focused: it receives the typed text and wants the on-screen keyboard.
  bool keyboardActive() const;
  // Focuses the field when it is interactable (needs the UiEventSystem service).
  void Activate();
  void Deactivate();
  // The flag, and every canvas group above allows interaction.
  bool IsInteractable() const;

  void SetTextView(UiText* view);
  void SetPlaceholderView(UiText* view);

  // One frame of the keyboard for the focused field (the UiEventSystem calls it).
  void ReadKeyboard(const InputState& input, float unscaledDeltaTime);

  bool HandlesDrag() const override { return false; }
  void OnPointerClick(const UiPointerEventData& event) override;

  // Draws the caret while focused.
  void Draw(const UiDrawContext& context) override;
  // "color" (the caret's), "raycastTarget", "text", "placeholder", "maxLength", "interactable",
  // "caretWidth", "caretBlinkPeriod", "textView", "placeholderView" (nodes with a UiText).
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override { RefreshViews(); }
  void OnDisable() override { Deactivate(); }

 private:
  // A held key that repeats: true on the frame it went down and then every REPEAT_INTERVAL.
  struct KeyRepeat {
    float held = 0.0f;
    bool Fire(const ButtonState& key, float deltaTime);
  };

  bool Insert(std::string_view utf8);
  void RefreshViews();
  void RestartBlink();

  std::vector<char32_t> characters_;
  std::string text_;
  int caret_ = 0;
  Weak<UiText> textView_;
  Weak<UiText> placeholderView_;
  KeyRepeat backspace_, left_, right_;
  double blinkStart_ = 0.0;
};

}  // namespace lf
