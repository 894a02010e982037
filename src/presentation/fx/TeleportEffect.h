// The teleport flash: a pooled effect that calls its starter back twice, when the portal opens
// (openDelay after Init) and when the teleport happens (teleportDelay later), then goes back to the
// pool. A light on the effect, when given, flares up until the opening and fades out by the teleport.
//
// The effect outlives whatever started it: with an owner given to Init, the callbacks are skipped
// once the owner's node is gone, and the flash still finishes and returns to the pool by itself.
// A copy taken from the pool again starts with no callbacks.
#pragma once

#include <functional>

#include "platform/scene/Weak.h"
#include "presentation/effects/Effect.h"

namespace lf {

class LightComponent;

class TeleportEffect : public Effect {
 public:
  using Callback = std::function<void()>;

  float openDelay = 0.1f;
  float teleportDelay = 1.0f;
  Weak<LightComponent> flashLight;  // optional
  float flashIntensity = 3.0f;      // the light's intensity at the opening

  // Starts the countdown again with these callbacks (either may be empty); owner, when given, must
  // still exist for them to be called.
  void Init(Callback openCallback, Callback teleportCallback, Node* owner = nullptr);

  // Seconds since the copy was enabled.
  float elapsed() const { return timer_; }

  // "openDelay", "teleportDelay" (seconds, not negative), "flashLight" (a node with a Light),
  // "flashIntensity".
  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(float deltaTime) override;

 private:
  void Call(Callback& callback);
  void SetFlash(float level) const;

  Callback openCallback_;
  Callback teleportCallback_;
  Weak<Node> owner_;
  bool guarded_ = false;
  bool opened_ = false;
  float timer_ = 0.0f;
};

}  // namespace lf
