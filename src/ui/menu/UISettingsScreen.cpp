// The settings screen.
#include "ui/menu/UISettingsScreen.h"

#include "core/localization/Localizator.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UINavigationController.h"
#include "ui/inventory/UIParamField.h"
#include "ui/menu/SettingsDataProvider.h"
#include "ui/screens/ScreenSounds.h"

namespace lf {

// Shows the current settings as rows and reports clicks on them, without changing a setting
// itself. A click raises the row's event for the owner to act on, and Refresh then reads the
// values anew from the provider, so the screen keeps no copy that could go stale. Show stores the
// provider as a plain pointer, which must stay valid for as long as rows can be clicked or
// refreshed. Localised texts are fetched in the same pass as the values.
void UISettingsScreen::Awake() {
  UICanvasController::Awake();
  const std::pair<const Weak<UICustomButton>*, Event<UISettingsScreen&>*> rows[] = {
      {&soundButton, &onSoundClicked},
      {&musicButton, &onMusicClicked},
      {&languageButton, &onLanguageClicked},
      {&controlsButton, &onControlsSizeClicked},
      {&fullscreenButton, &onFullscreenClicked}};
  for (const auto& [row, event] : rows) {
    UICustomButton* button = row->Get();
    if (!button) continue;
    Track(button->onClick().Subscribe([this, event = event](UiButton&) {
      ScreenSounds::Play(runtime(), buttonClip);
      event->Raise(*this);
      // Has to follow the raise: the rows are read back after the listeners have had their chance
      // to change the setting. A language change also reaches the titles and the close label this
      // way.
      Refresh();
    }));
  }
  if (UIActionButton* close = closeButton.Get()) {
    Track(close->onClick().Subscribe([this](UiButton&) {
      ScreenSounds::Play(runtime(), buttonClip);
      Close();
    }));
  }
}

// Adopts the provider even if the screen is already open, so later refreshes read from the new
// one.
void UISettingsScreen::Show(SettingsDataProvider& provider) {
  provider_ = &provider;
  // A screen already on the navigation stack is not shown a second time. Without a navigation
  // controller there is no stack to check, and the screen is shown.
  if (const UINavigationController* stack = navigation(); stack && stack->Contains(*this)) return;
  Refresh();
  UICanvasController::Show();
}

std::string UISettingsScreen::Switch(bool value) const {
  return Localizator::GetTextByTag(runtime(), value ? ON_TAG : OFF_TAG);
}

// Expects the title and value field on the same node as the row's button; a row without one
// remains clickable but its text is not touched.
void UISettingsScreen::SetRow(const Weak<UICustomButton>& row, const char* tag, const std::string& value) const {
  UICustomButton* button = row.Get();
  if (!button) return;
  if (auto* field = button->node().GetComponent<UIParamField>()) {
    field->SetTitle(Localizator::GetTextByTag(runtime(), tag));
    field->SetValue(value);
  }
}

void UISettingsScreen::Refresh() {
  Runtime& r = runtime();
  if (UiText* text = title.Get()) text->text = Localizator::GetTextByTag(r, TITLE_TAG);
  if (UIActionButton* close = closeButton.Get()) close->SetText(Localizator::GetTextByTag(r, CLOSE_TAG));
  // The heading and the close label need no provider, so they are localised even before the first
  // Show; the rows have to wait for one.
  if (!provider_) return;
  SetRow(soundButton, SOUND_TAG, Switch(provider_->sound()));
  SetRow(musicButton, MUSIC_TAG, Switch(provider_->music()));
  SetRow(languageButton, LANGUAGE_TAG, provider_->languageName());
  // The size is already a percentage, so 120 is shown as "120%" without scaling.
  SetRow(controlsButton, CONTROLS_TAG, std::to_string(provider_->controlsSize()) + "%");
  SetRow(fullscreenButton, FULLSCREEN_TAG, Switch(provider_->fullscreen()));
  // Decided anew at each refresh, so the row is hidden where full screen is not available and
  // returns if it becomes so.
  if (UICustomButton* button = fullscreenButton.Get()) button->node().SetActive(provider_->fullscreenAvailable());
}

// The back key is ignored while the screen is appearing or disappearing, so it cannot close a
// screen that is already on its way out. A missing animation does not block it.
bool UISettingsScreen::handleEscapeButton() const {
  const UIAnimation* appear = appearAnimation.Get();
  const UIAnimation* disappear = disappearAnimation.Get();
  return !(appear && appear->isPlaying()) && !(disappear && disappear->isPlaying());
}

// Gives the same sound and result as the close button.
void UISettingsScreen::OnEscapeButton() {
  ScreenSounds::Play(runtime(), buttonClip);
  Close();
}

// Must run before Awake, which subscribes to the buttons found here.
void UISettingsScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  buttonClip = config.fields().String("buttonClip", buttonClip);
  ReadComponentReference(config, "title", title, "text");
  ReadComponentReference(config, "soundButton", soundButton, "custom button");
  ReadComponentReference(config, "musicButton", musicButton, "custom button");
  ReadComponentReference(config, "languageButton", languageButton, "custom button");
  ReadComponentReference(config, "controlsButton", controlsButton, "custom button");
  ReadComponentReference(config, "fullscreenButton", fullscreenButton, "custom button");
  ReadComponentReference(config, "closeButton", closeButton, "action button");
}

}  // namespace lf
