// A step a citizen's behaviour can choose (walk elsewhere, come to the hero): ready once its cooldown
// has run out, then in process from Perform until it completes (its callback runs) or is released
// (no callback). Counts down every frame.
#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "npcs/NpcController.h"
#include "platform/scene/Weak.h"

namespace lf {



class NpcAction : public Component {
 public:
  static constexpr float MIN_DISTANCE = 0.25f;  // arrival tolerance, world units

  float weight = 1.0f;  // relative chance of being chosen

  virtual bool ready() const { return timer_ <= 0.0f; }
  bool initiated() const { return static_cast<bool>(controller_); }
  bool inProcess() const { return inProcess_; }
  float timer() const { return timer_; }

  virtual void Init(NpcController& controller) { controller_ = &controller; }
  // Stops without the callback; the cooldown is cleared.
  virtual void Release();
  void Perform(std::function<void()> callback);
  void Complete();

  void Configure(const ComponentConfig& config) override;

 protected:
  virtual void OnPerform() {}
  virtual void OnUpdate(float /*deltaTime*/) {}
  virtual void OnComplete() {}
  void Update(float deltaTime) override;

  NpcController* controller() const { return controller_.Get(); }
  float timer_ = 0.0f;

 private:
  Weak<NpcController> controller_;
  std::function<void()> callback_;
  bool inProcess_ = false;
};

}  // namespace lf
