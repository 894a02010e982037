// The rest screen.
#include "ui/modal/UIRestScreen.h"

#include <utility>

#include "core/localization/Localizator.h"
#include "platform/audio/AudioService.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiText.h"
#include "presentation/sound/SoundManager.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/screens/ScreenSounds.h"

namespace lf {

// Plays the rest out in steps: Show stores the callback and pushes the screen, Appear runs the
// fade-in, StartResting starts the theme and sets the end time, and Update calls Finish once that
// time is reached. finishAt_ is empty outside a rest, which is what keeps Update idle until then.
void UIRestScreen::Show(std::function<void()> callback) {
  callback_ = std::move(callback);
  if (UiText* text = titleText.Get()) text->text = Localizator::GetTextByTag(runtime(), TITLE_TAG);
  UICanvasController::Show();
}

void UIRestScreen::Appear() {
  if (UIAnimation* disappear = disappearAnimation.Get(); disappear && disappear->isPlaying()) disappear->Stop();
  // The animation can complete after the screen is gone; the weak reference then makes that a
  // no-op.
  Weak<UIRestScreen> self(this);
  if (UIAnimation* animation = appearAnimation.Get()) {
    animation->Play([self] {
      if (UIRestScreen* screen = self.Get()) screen->StartResting();
    });
  } else {
    StartResting();
  }
  SetShow(true);
}

void UIRestScreen::StartResting() {
  // fallbackTime stands if restClip is empty, either service is absent or the clip cannot be
  // obtained.
  float seconds = fallbackTime;
  if (!restClip.empty()) {
    ScreenSounds::SetTheme(runtime(), restClip, false);
    // The rest lasts as long as its theme, made now if it is not yet.
    SoundManager* manager = SoundManager::Find(runtime());
    AudioService* audio = runtime().Service<AudioService>();
    if (manager && audio) {
      if (const std::optional<ClipHandle> clip = manager->Clip(restClip)) seconds = audio->ClipSeconds(*clip);
    }
  }
  finishAt_ = runtime().time().unscaledTime + seconds;
}

void UIRestScreen::Update(float deltaTime) {
  UICanvasController::Update(deltaTime);
  if (finishAt_ && runtime().time().unscaledTime >= *finishAt_) Finish();
}

void UIRestScreen::Finish() {
  // Cleared first: the callback may start another rest, and its new end time must survive.
  finishAt_.reset();
  // Only a rest that set a theme brings the earlier one back.
  if (!restClip.empty()) ScreenSounds::PlayBackTheme(runtime());
  if (std::function<void()> call = std::exchange(callback_, {})) call();
}

void UIRestScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  restClip = f.String("restClip", restClip);
  fallbackTime = f.Float("fallbackTime", fallbackTime);
  ReadComponentReference(config, "titleText", titleText, "text");
}

}  // namespace lf
