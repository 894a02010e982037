// The hero's health and energy bars and their low-level warnings: a blinking bar and a sound.
// The health warning's sound plays while the warning runs (a loop if the clip is set to loop); the
// energy warning's sound comes again and again, after a pause drawn from soundDelay each time.
#pragma once

#include <string>

#include "core/math/Range.h"
#include "platform/audio/AudioHandles.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UIBlinkAnimation.h"

namespace lf {

class Runtime;
class UiImage;

class UIHeroInfoPanel : public Component {
 public:
  class NotificationEffect {
   public:
    virtual ~NotificationEffect() = default;

    Weak<UIBlinkAnimation> animation;
    std::string audioClip;   // the warning's sound; empty: none
    bool audioLoop = false;  // the source loops while the warning runs

    bool isPlaying() const { return isPlaying_; }
    // Playing: the blink starts and the sound with it.
    virtual void Play(Runtime& runtime);
    // Stopped: the blink stops (the bar takes its default colour) and the sound is cut.
    virtual void Stop(Runtime& runtime);
    // Frees the sound source (the panel goes).
    void Release(Runtime& runtime);

   protected:
    void StartBlink() const;
    void StopBlink() const;
    // The clip on the effect's own source, from its start.
    void PlaySound(Runtime& runtime);
    void StopSound(Runtime& runtime) const;

    bool isPlaying_ = false;

   private:
    SourceHandle source_;
  };

  class CustomNotificationEffect : public NotificationEffect {
   public:
    Range::Float soundDelay{2.0f, 3.0f};  // seconds between warning sounds

    // Playing: the blink starts; the first sound waits for a drawn delay.
    void Play(Runtime& runtime) override;
    // Stopped: the blink stops; a sound already playing plays out.
    void Stop(Runtime& runtime) override;
    // While playing: counts the delay down (seconds of unscaled time) and sounds when it ends.
    void Update(Runtime& runtime, float deltaTime);
    float timer() const { return timer_; }

   private:
    float timer_ = 0.0f;
    // Its own generator: interface sounds must not shift the game's seeded draws.
    Random random_{0x68756457617276ULL};
  };

  Weak<UiImage> healthBar;  // filled images
  Weak<UiImage> energyBar;
  NotificationEffect healthNotification;
  CustomNotificationEffect energyNotification;

  void SetHealthRate(float rate);
  void SetEnergyRate(float rate);
  float healthRate() const;
  float energyRate() const;
  void Init(float healthRate, float energyRate);

  // "healthBar", "energyBar" (nodes with a UiImage), "healthNotification" and
  // "energyNotification": {"animation": a path below this node to a UIBlinkAnimation,
  // "audioClip", "audioLoop"}, the energy one also "soundDelay": {"min", "max"}.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  std::string healthAnimationPath_;
  std::string energyAnimationPath_;
  std::string configPath_;  // where the template wrote the paths, for messages
};

}  // namespace lf
