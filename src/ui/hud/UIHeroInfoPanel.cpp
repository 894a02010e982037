// The health and energy bars and their warnings.
#include "ui/hud/UIHeroInfoPanel.h"

#include <algorithm>

#include "platform/audio/AudioService.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiImage.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// --- NotificationEffect ---

void UIHeroInfoPanel::NotificationEffect::StartBlink() const {
  if (UIBlinkAnimation* blink = animation.Get()) blink->Play();
}

void UIHeroInfoPanel::NotificationEffect::StopBlink() const {
  if (UIBlinkAnimation* blink = animation.Get()) blink->Stop();
}

void UIHeroInfoPanel::NotificationEffect::PlaySound(Runtime& runtime) {
  if (audioClip.empty()) return;
  AudioService* audio = runtime.Service<AudioService>();
  if (!audio) return;
  // The source is made at the first sound and then reused. The clip name and loop flag are taken
  // at that moment, so changing them later has no effect until Release has dropped the source.
  if (!source_) {
    const std::optional<ClipHandle> clip = audio->FindClip(audioClip);
    // Leaves source_ empty, so the next call looks for the clip again.
    if (!clip) return;
    source_ = audio->CreateSource({.loop = audioLoop});
    audio->SetClip(source_, *clip);
  }
  audio->Play(source_);
}

void UIHeroInfoPanel::NotificationEffect::StopSound(Runtime& runtime) const {
  if (!source_) return;
  if (AudioService* audio = runtime.Service<AudioService>()) audio->Stop(source_);
}

void UIHeroInfoPanel::NotificationEffect::Release(Runtime& runtime) {
  if (!source_) return;
  if (AudioService* audio = runtime.Service<AudioService>()) audio->DestroySource(source_);
  // Clearing the handle makes a second Release do nothing and lets a later PlaySound make a new
  // source.
  source_ = {};
}

// Calling this while already playing starts the sound again; callers that repeat their state check
// isPlaying() first.
void UIHeroInfoPanel::NotificationEffect::Play(Runtime& runtime) {
  isPlaying_ = true;
  StartBlink();
  PlaySound(runtime);
}

void UIHeroInfoPanel::NotificationEffect::Stop(Runtime& runtime) {
  isPlaying_ = false;
  StopBlink();
  StopSound(runtime);
}

// --- CustomNotificationEffect ---

void UIHeroInfoPanel::CustomNotificationEffect::Play(Runtime& /*runtime*/) {
  isPlaying_ = true;
  StartBlink();
  // Drawn anew at each Play, so a warning that stops and returns waits a full delay before it
  // sounds.
  timer_ = soundDelay.random(random_);
}

void UIHeroInfoPanel::CustomNotificationEffect::Stop(Runtime& /*runtime*/) {
  // This flag is what ends the series of sounds, since Update returns at once without it.
  isPlaying_ = false;
  StopBlink();
}

void UIHeroInfoPanel::CustomNotificationEffect::Update(Runtime& runtime, float deltaTime) {
  if (!isPlaying_) return;
  // The caller chooses the clock: the panel passes unscaled time.
  timer_ -= deltaTime;
  if (timer_ > 0.0f) return;
  PlaySound(runtime);
  // The next pause starts from a fresh draw and the overshoot is dropped. If the timer ends at
  // -0.1 and 2.5 is drawn, the next sound comes 2.5 seconds later, and one long frame gives one
  // sound, not several.
  timer_ = soundDelay.random(random_);
}

// --- UIHeroInfoPanel ---

namespace {

void SetFill(const Weak<UiImage>& bar, float rate) {
  // Out-of-range rates are cut, so 1.2 fills the bar and -0.1 empties it; FillOf then reads back
  // the cut value.
  if (UiImage* image = bar.Get()) image->fill.amount = std::clamp(rate, 0.0f, 1.0f);
}

float FillOf(const Weak<UiImage>& bar) {
  const UiImage* image = bar.Get();
  // Without a bar the rate reads as 0, the same as an empty bar.
  return image ? image->fill.amount : 0.0f;
}

Weak<UIBlinkAnimation> FindBlink(Node& root, const std::string& path, const std::string& field) {
  if (path.empty()) return {};
  Node* found = root.Find(path);
  UIBlinkAnimation* blink = found ? found->GetComponent<UIBlinkAnimation>() : nullptr;
  // One message covers both a path that names nothing and a node without a blink animation.
  if (!blink) Log::Warning(field + ".animation: no blink animation at \"" + path + "\"");
  return blink;
}

// The animation is handed back as a path, because it is looked up later, in Awake. Fields the
// template leaves out keep their present values.
void ReadEffect(const JsonReader& reader, UIHeroInfoPanel::NotificationEffect& effect, std::string& animationPath) {
  animationPath = reader.String("animation", animationPath);
  effect.audioClip = reader.String("audioClip", effect.audioClip);
  effect.audioLoop = reader.Bool("audioLoop", effect.audioLoop);
}

}  // namespace

void UIHeroInfoPanel::SetHealthRate(float rate) { SetFill(healthBar, rate); }
void UIHeroInfoPanel::SetEnergyRate(float rate) { SetFill(energyBar, rate); }
float UIHeroInfoPanel::healthRate() const { return FillOf(healthBar); }
float UIHeroInfoPanel::energyRate() const { return FillOf(energyBar); }

void UIHeroInfoPanel::Init(float health, float energy) {
  SetHealthRate(health);
  SetEnergyRate(energy);
}

void UIHeroInfoPanel::Awake() {
  // Without a path the lookup is skipped, so an animation assigned from code stays.
  if (!healthAnimationPath_.empty()) healthNotification.animation = FindBlink(node(), healthAnimationPath_, configPath_ + ".healthNotification");
  if (!energyAnimationPath_.empty()) energyNotification.animation = FindBlink(node(), energyAnimationPath_, configPath_ + ".energyNotification");
}

void UIHeroInfoPanel::Update(float /*deltaTime*/) {
  // Unscaled: the display's warnings are interface effects, like the blink they go with.
  energyNotification.Update(runtime(), runtime().time().unscaledDeltaTime);
}

void UIHeroInfoPanel::OnDestroy() {
  // The effects have to be released here: freeing a source takes the runtime's audio service,
  // which their destructors have no way to reach.
  healthNotification.Release(runtime());
  energyNotification.Release(runtime());
}

void UIHeroInfoPanel::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  configPath_ = f.path();
  ReadComponentReference(config, "healthBar", healthBar, "image");
  ReadComponentReference(config, "energyBar", energyBar, "image");
  if (f.Has("healthNotification")) ReadEffect(f.Object("healthNotification"), healthNotification, healthAnimationPath_);
  if (f.Has("energyNotification")) {
    const JsonReader energy = f.Object("energyNotification");
    ReadEffect(energy, energyNotification, energyAnimationPath_);
    if (energy.Has("soundDelay")) energyNotification.soundDelay = Range::Float::Read(energy.Object("soundDelay"));
  }
  // Checked after reading, whether or not the template gave a delay, so the draws in Play and
  // Update get an ordered range. A min of 3 with a max of 1 is reported and replaced by 2 to 3;
  // equal bounds are accepted.
  if (energyNotification.soundDelay.min > energyNotification.soundDelay.max || energyNotification.soundDelay.min < 0.0f) {
    f.FieldError("energyNotification", "soundDelay needs 0 <= min <= max");
    energyNotification.soundDelay = {2.0f, 3.0f};
  }
}

}  // namespace lf
