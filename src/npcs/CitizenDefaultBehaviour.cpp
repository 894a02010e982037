// Idling, choosing actions, talking.
#include "npcs/CitizenDefaultBehaviour.h"

#include "dialogs/DialogController.h"
#include "npcs/NpcAction.h"
#include "npcs/NpcController.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

void CitizenDefaultBehaviour::Init(NpcController& controller) {
  NpcBehaviour::Init(controller);
  // A second Init rebuilds the list instead of adding each action twice.
  actions_.clear();
  std::vector<NpcAction*> found;
  controller.node().GetComponents(found);
  for (NpcAction* a : found) {
    a->Init(controller);
    actions_.emplace_back(a);
  }
  DrawTimer();
  dialogController_ = controller.node().GetComponent<DialogController>();
  if (DialogController* dialog = dialogController_.Get()) {
    dialogFinished_ = dialog->onDialogFinish.Subscribe([this](DialogController&) {
      if (!held_) {  // a held citizen goes back to its walk at Resume
        TurnBack();
        DrawTimer();
      }
      OnDialogFinish();
    });
  }
}

void CitizenDefaultBehaviour::DrawTimer() { timer_ = runtime().random().Range(cooldown.min, cooldown.max); }

void CitizenDefaultBehaviour::FixedUpdate(float fixedDeltaTime) {
  // Zero means "not idling", so nothing is chosen while an action runs or a talk is open. With
  // 0.01 left and a step of 0.02 the timer drops to -0.01 and one choice is made, which sets it
  // back to 0.
  if (timer_ <= 0.0f) return;
  timer_ -= fixedDeltaTime;
  if (timer_ <= 0.0f) RamdomizeAction();
}

void CitizenDefaultBehaviour::RamdomizeAction() {
  timer_ = 0.0f;
  action_ = nullptr;  // a new choice; the last action is over or was released
  float sum = 0.0f;
  for (const Weak<NpcAction>& weak : actions_) {
    if (const NpcAction* a = weak.Get(); a && a->ready()) sum += a->weight;
  }
  // Weighted draw over the ready actions. With weights 1 and 3 the sum is 4; r = 2.5 exceeds the
  // first weight, leaves 1.5, and that falls within the second, which is performed. With nothing
  // ready the loop finds no action and a new idle time is drawn.
  float r = runtime().random().Range(0.0f, sum);
  for (const Weak<NpcAction>& weak : actions_) {
    NpcAction* a = weak.Get();
    if (!a || !a->ready()) continue;
    if (r > a->weight) {
      r -= a->weight;
      continue;
    }
    action_ = a;
    // The action holds this callback until it completes or is released, so it carries a weak
    // handle in case the behaviour is gone by then.
    Weak<CitizenDefaultBehaviour> self(this);
    a->Perform([self] {
      if (CitizenDefaultBehaviour* behaviour = self.Get()) {
        behaviour->action_ = nullptr;
        behaviour->DrawTimer();
      }
    });
    return;
  }
  DrawTimer();
}

void CitizenDefaultBehaviour::Dialog(Node& hero) {
  StopAndFace(hero);
  OnDialogInit(hero);
}

void CitizenDefaultBehaviour::StopAndFace(Node& hero) {
  // Release discards the action's callback, so no new idle time is drawn and the timer stays at 0
  // during the talk.
  if (NpcAction* a = action_.Get()) a->Release();
  action_ = nullptr;
  timer_ = 0.0f;
  NpcController* npc = controller();
  if (!aimOnDialog || !npc) return;
  // Turned to the hero already (served right after the talk): keep the way it faced before it.
  if (!aimed_) defaultDirection_ = npc->forward();
  aimed_ = true;
  npc->Aim(hero.position());
}

void CitizenDefaultBehaviour::Hold(Node& hero) {
  StopAndFace(hero);
  held_ = true;
}

void CitizenDefaultBehaviour::Resume() {
  if (!held_) return;
  held_ = false;
  TurnBack();
  DrawTimer();
}

void CitizenDefaultBehaviour::TurnBack() {
  NpcController* npc = controller();
  // Aim takes a point, not a direction: at (3, 0, 5) with a saved forward of (0, 0, 1) the citizen
  // looks at (3, 0, 6).
  if (aimed_ && npc) npc->Aim(npc->position() + defaultDirection_);
  aimed_ = false;
}

void CitizenDefaultBehaviour::DialogAborted() {
  // Nothing was said: back to the walk instead of standing frozen (unless it serves the hero).
  if (held_) return;
  TurnBack();
  DrawTimer();
}

void CitizenDefaultBehaviour::Release() {
  // Dropped first, so that a dialog ending later cannot restart the idle timer of a released
  // citizen.
  dialogFinished_ = Subscription();
  if (NpcAction* a = action_.Get()) a->Release();
  action_ = nullptr;
  timer_ = 0.0f;
  held_ = false;
}

void CitizenDefaultBehaviour::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  if (f.Has("cooldown")) cooldown = Range::Float::Read(f.Object("cooldown"));
  aimOnDialog = f.Bool("aimOnDialog", aimOnDialog);
}

}  // namespace lf
