// The teleport flash's two stages.
#include "presentation/fx/TeleportEffect.h"

#include <algorithm>
#include <utility>

#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"

namespace lf {

// Runs a two-stage countdown. Update adds up the time, raises the light until openDelay, runs the
// first callback, then lowers the light over teleportDelay, runs the second and removes the
// effect. Init has to come after OnEnable, because enabling clears the callbacks and the owner.
// Both callbacks go through Call, which empties the slot before running it.
void TeleportEffect::Init(Callback openCallback, Callback teleportCallback, Node* owner) {
  openCallback_ = std::move(openCallback);
  teleportCallback_ = std::move(teleportCallback);
  owner_ = owner;
  // Remembers that an owner was given: a null owner_ alone could mean either no owner or one that
  // is gone.
  guarded_ = owner != nullptr;
  opened_ = false;
  timer_ = 0.0f;
  SetFlash(0.0f);
}

void TeleportEffect::OnEnable() {
  openCallback_ = nullptr;
  teleportCallback_ = nullptr;
  owner_ = nullptr;
  guarded_ = false;
  opened_ = false;
  timer_ = 0.0f;
  SetFlash(0.0f);
}

void TeleportEffect::OnDisable() {
  // Taken away early (its parent went, the scene ends): the starter hears nothing more.
  openCallback_ = nullptr;
  teleportCallback_ = nullptr;
}

void TeleportEffect::Call(Callback& callback) {
  // Moved out first, so a callback that calls Init or disables the effect changes the slot and not
  // the function being run.
  Callback call = std::move(callback);
  callback = nullptr;
  if (!call || (guarded_ && !owner_.Get())) return;
  call();
}

void TeleportEffect::SetFlash(float level) const {
  if (LightComponent* light = flashLight.Get()) light->intensity = flashIntensity * std::clamp(level, 0.0f, 1.0f);
}

void TeleportEffect::Update(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  timer_ += deltaTime;
  if (!opened_) {
    SetFlash(openDelay > 0.0f ? timer_ / openDelay : 1.0f);
    if (timer_ < openDelay) return;
    opened_ = true;
    Call(openCallback_);
    if (!node().activeInHierarchy()) return;  // the callback put the effect away
  }
  // Time past the opening counts towards the second stage: with the default delays, a first step
  // of 0.25 s gives 0.15 here and a flash level of 0.85. A step of more than 1.1 s runs both
  // callbacks in one Update.
  const float sinceOpen = timer_ - openDelay;
  SetFlash(teleportDelay > 0.0f ? 1.0f - sinceOpen / teleportDelay : 0.0f);
  if (sinceOpen < teleportDelay) return;
  Call(teleportCallback_);
  Remove();
}

void TeleportEffect::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  openDelay = fields.Float("openDelay", openDelay);
  teleportDelay = fields.Float("teleportDelay", teleportDelay);
  if (openDelay < 0.0f) {
    fields.FieldError("openDelay", "must not be negative");
    openDelay = 0.0f;
  }
  if (teleportDelay < 0.0f) {
    fields.FieldError("teleportDelay", "must not be negative");
    teleportDelay = 0.0f;
  }
  flashIntensity = fields.Float("flashIntensity", flashIntensity);
  config.NodeReference("flashLight", [this, reader = fields](Node* node) {
    LightComponent* light = node->GetComponent<LightComponent>();
    if (!light) reader.FieldError("flashLight", "the node \"" + node->name() + "\" has no Light");
    flashLight = light;
  });
}

}  // namespace lf
