// The final screen of a completed game.
#include "ui/menu/UIFinalScreen.h"

#include <cmath>
#include <cstdio>

#include "core/localization/Localizator.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/inventory/UIParamField.h"
#include "ui/screens/ScreenSounds.h"

namespace lf {

// Presents the results of a finished run and guards the way out of them. Configure must supply the
// widget references before Awake subscribes to the button; Show then writes the values and starts
// the lock, and Update counts it down. The lock lives in two places, the timer and the button's
// disable flag, and it is the flag that a click and the back key both consult through Press.
// Widgets that do not resolve are skipped, so a layout may leave some out.
std::string UIFinalScreen::FormatTime(float seconds) {
  // The finite check comes before the casts because converting NaN or infinity to an integer is
  // undefined.
  const double time = std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
  const long long hours = static_cast<long long>(std::floor(time / 3600.0));
  const long long minutes = static_cast<long long>(std::floor(std::fmod(time, 3600.0) / 60.0));
  char text[32];
  std::snprintf(text, sizeof(text), "%lld:%02lld", hours, minutes);
  return text;
}

void UIFinalScreen::Awake() {
  UICanvasController::Awake();
  if (UIActionButton* widget = button.Get()) {
    Track(widget->onClick().Subscribe([this](UiButton&) { Press(); }));
  }
  Localize();
}

void UIFinalScreen::Localize() const {
  Runtime& r = runtime();
  if (UiText* text = titleLabel.Get()) text->text = Localizator::GetTextByTag(r, TITLE_TAG);
  if (UiText* text = descriptionLabel.Get()) text->text = Localizator::GetTextByTag(r, DESCRIPTION_TAG);
  if (UIActionButton* widget = button.Get()) widget->SetText(Localizator::GetTextByTag(r, BUTTON_TAG));
  const std::pair<const Weak<UIParamField>*, const char*> fields[] = {
      {&timeField, TIME_TAG},   {&killsField, KILLS_TAG}, {&chestsField, CHESTS_TAG},
      {&roomsField, ROOMS_TAG}, {&trapsField, TRAPS_TAG}, {&scoreField, SCORE_TAG}};
  for (const auto& [field, tag] : fields) {
    // The colon is added here, so the localised titles must not carry their own.
    if (UIParamField* widget = field->Get()) widget->SetTitle(Localizator::GetTextByTag(r, tag) + ":");
  }
}

void UIFinalScreen::Show(const Statistics& statistics) {
  Localize();
  const std::pair<const Weak<UIParamField>*, std::string> values[] = {
      {&timeField, FormatTime(statistics.time)},         {&killsField, std::to_string(statistics.kills)},
      {&chestsField, std::to_string(statistics.chests)}, {&roomsField, std::to_string(statistics.rooms)},
      {&trapsField, std::to_string(statistics.traps)},   {&scoreField, std::to_string(statistics.score)}};
  for (const auto& [field, value] : values) {
    if (UIParamField* widget = field->Get()) widget->SetValue(value);
  }
  // Each showing restarts the full lock. With enableDelay at zero or below the next line enables
  // the button at once, which it must, since Update unlocks only after a positive timer.
  lockTimer_ = enableDelay;
  SetButtonEnabled(lockTimer_ <= 0.0f);
  UICanvasController::Show();
}

void UIFinalScreen::Update(float deltaTime) {
  if (lockTimer_ > 0.0f) {
    // Unscaled time keeps the lock running while the game's time scale is zero or slowed; the
    // deltaTime argument goes only to the base class.
    lockTimer_ -= runtime().time().unscaledDeltaTime;
    if (lockTimer_ <= 0.0f) SetButtonEnabled(true);
  }
  UICanvasController::Update(deltaTime);
}

// Without a button this is false, so the back key is not handled and Press does nothing.
bool UIFinalScreen::buttonEnabled() const {
  const UIActionButton* widget = button.Get();
  return widget && !widget->disable();
}

void UIFinalScreen::SetButtonEnabled(bool value) const {
  if (UIActionButton* widget = button.Get()) widget->SetDisable(!value);
}

// Shared by the click and the back key, hence the check here for the lock as well.
void UIFinalScreen::Press() {
  if (!buttonEnabled()) return;
  ScreenSounds::Play(runtime(), buttonClip);
  onButtonClicked.Raise(*this);
}

void UIFinalScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "button", button, "action button");
  ReadComponentReference(config, "titleLabel", titleLabel, "text");
  ReadComponentReference(config, "descriptionLabel", descriptionLabel, "text");
  ReadComponentReference(config, "timeField", timeField, "param field");
  ReadComponentReference(config, "killsField", killsField, "param field");
  ReadComponentReference(config, "chestsField", chestsField, "param field");
  ReadComponentReference(config, "roomsField", roomsField, "param field");
  ReadComponentReference(config, "trapsField", trapsField, "param field");
  ReadComponentReference(config, "scoreField", scoreField, "param field");
  buttonClip = f.String("buttonClip", buttonClip);
  enableDelay = f.Float("enableDelay", enableDelay);
}

}  // namespace lf
