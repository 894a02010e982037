// The action cycle.
#include "npcs/NpcAction.h"

#include <utility>

#include "platform/scene/ComponentConfig.h"

namespace lf {

void NpcAction::Perform(std::function<void()> callback) {
  callback_ = std::move(callback);
  // Set before OnPerform, so an action that completes at once still ends up out of process.
  inProcess_ = true;
  OnPerform();
}

void NpcAction::Complete() {
  OnComplete();
  inProcess_ = false;
  // The callback is moved out before it runs, so it can call Perform again without its new
  // callback being wiped.
  if (std::function<void()> call = std::exchange(callback_, {})) call();
}

void NpcAction::Release() {
  timer_ = 0.0f;
  inProcess_ = false;
  callback_ = {};
}

void NpcAction::Update(float deltaTime) {
  if (timer_ > 0.0f) timer_ -= deltaTime;
  if (inProcess_) OnUpdate(deltaTime);
}

void NpcAction::Configure(const ComponentConfig& config) { weight = config.fields().Float("weight", weight); }

}  // namespace lf
