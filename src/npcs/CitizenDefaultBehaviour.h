// A citizen's everyday life: idle for a drawn time, then one of its ready actions chosen by weight;
// when the hero talks, the action stops and the citizen turns to the hero; when the talk ends (or
// never starts) it turns back and idles again. While it serves the hero (Hold) it stands facing
// them, through the end of the talk, until Resume turns it back. OnDialogInit and OnDialogFinish
// are the quest behaviours' hooks.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/math/Range.h"
#include "npcs/NpcBehaviour.h"

namespace lf {

class DialogController;
class NpcAction;

class CitizenDefaultBehaviour : public NpcBehaviour {
 public:
  Range::Float cooldown{2.0f, 5.0f};
  bool aimOnDialog = true;

  void Init(NpcController& controller) override;
  void Dialog(Node& hero) override;
  void DialogAborted() override;
  void Hold(Node& hero) override;
  void Resume() override;
  void Release() override;

  // Idle time left; 0 while an action runs or a talk is open.
  float timer() const { return timer_; }
  NpcAction* action() const { return action_.Get(); }
  bool held() const { return held_; }
  // The design's name: picks a ready action by weight and performs it, or idles anew.
  void RamdomizeAction();

  void Configure(const ComponentConfig& config) override;

 protected:
  virtual void OnDialogInit(Node& /*hero*/) {}
  virtual void OnDialogFinish() {}
  void FixedUpdate(float fixedDeltaTime) override;
  DialogController* dialogController() const { return dialogController_.Get(); }

 private:
  void DrawTimer();
  void TurnBack();
  void StopAndFace(Node& hero);

  std::vector<Weak<NpcAction>> actions_;
  Weak<NpcAction> action_;
  Weak<DialogController> dialogController_;
  Subscription dialogFinished_;
  float timer_ = 0.0f;
  glm::vec3 defaultDirection_{0.0f, 0.0f, 1.0f};
  bool aimed_ = false;
  bool held_ = false;
};

}  // namespace lf
