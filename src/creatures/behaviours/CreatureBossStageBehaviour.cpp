/*
 * Runs a boss through stages, each with its own speed, actions and cooldown. A roar opens each
 * stage, and the end of that emotion picks the first action; when an action completes,
 * OnActionComplete either begins a further stage or sets the timer, and Update picks the next
 * action when the timer runs out. The stage index, the timer and the weak link to the current
 * action are the state these steps share.
 */
#include "creatures/behaviours/CreatureBossStageBehaviour.h"

#include "creatures/actions/CreatureAction.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "scenarios/base/RoomScenario.h"
#include "units/movement/Movement.h"

namespace lf {

void CreatureBossStageBehaviour::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  CheckKnownFields(f, {"stages"});
  stages.clear();
  const std::size_t count = f.Array("stages", [&](const JsonReader& s, std::size_t) {
    CheckKnownFields(s, {"speed", "progress", "cooldown", "actions"});
    Stage stage;
    stage.speed = s.Float("speed", stage.speed);
    if (stage.speed < 0.0f) s.FieldError("speed", "must not be negative");
    stage.progress = s.Float("progress", stage.progress);
    if (stage.progress < 0.0f || stage.progress > 1.0f) s.FieldError("progress", "must lie in 0..1");
    if (s.Has("cooldown")) stage.cooldown = Range::Float::Read(s.Object("cooldown"));
    stage.actions.Read(s, "actions");
    stages.push_back(std::move(stage));
  }, Presence::Required);
  // Only for a list that is present but empty; a missing one is already covered by the field being
  // required.
  if (count == 0 && f.Has("stages")) f.FieldError("stages", "must not be empty");
}

void CreatureBossStageBehaviour::Init(CreatureController& controller) {
  CreatureBehaviour::Init(controller);
  for (Stage& stage : stages) {
    for (const std::string& path : stage.actions.Resolve(controller.node())) {
      Log::Info("No creature action at " + path + " of " + controller.node().name());
    }
  }
  stageIndex_ = 0;
  if (stages.empty()) return;  // a content error, reported by validation: the boss stands
  // Stage 0 does not roar by itself, so Init can subscribe to the emotion state first and roar
  // afterwards; in the other order the signal that starts the first action could be missed.
  BeginStage(0);
  emotion_.Reset();
  if (CreatureView* creatureView = controller.view.Get()) {
    emotion_ = creatureView->onEmotionState.Subscribe([this](CreatureView&, bool value) {
      const CreatureController* creature = this->controller();
      // Reacts only to the state turning false, and not for a dead creature or a disabled
      // behaviour.
      if (!value && creature && creature->alive() && isActiveAndEnabled()) RamdomizeAction();
    });
  }
  Roar();
}

void CreatureBossStageBehaviour::Roar() {
  CreatureController* creature = controller();
  CreatureView* creatureView = creature ? creature->view.Get() : nullptr;
  if (!creatureView) return;
  // Held weakly because the emotion callback may run after the view is gone.
  Weak<CreatureView> weakView = creatureView;
  creatureView->Emotion([weakView] {
    if (CreatureView* roaring = weakView.Get()) roaring->Aggro();
  });
}

void CreatureBossStageBehaviour::BeginStage(int index) {
  stageIndex_ = index;
  CreatureController* creature = controller();
  if (!creature) return;
  Stage& stage = stages[static_cast<std::size_t>(index)];
  if (Movement* movement = creature->movement.Get()) movement->SetSpeed(stage.speed);
  for (const Weak<CreatureAction>& entry : stage.actions.actions) {
    CreatureAction* action = entry.Get();
    // An action may be listed in several stages, and a second Init could spoil its state:
    // CreatureDefenceAction, for one, would remember a raised block chance as its base if its
    // guard were up.
    if (action && !action->initiated()) action->Init(*creature);
  }
  // The opening stage reports no progress to the scenario; the later ones do, and then roar.
  if (index == 0) return;
  if (Room* room = creature->room()) {
    if (RoomScenario* scenario = room->scenario()) scenario->UpdateProgress(stage.progress);
  }
  Roar();
}

void CreatureBossStageBehaviour::Release() {
  // Disabled first, so that an emotion ending during the release does not pick a new action.
  SetEnabled(false);
  emotion_.Reset();
  if (CreatureAction* current = action_.Get()) current->Release();
  action_ = nullptr;
  for (const Stage& stage : stages) stage.actions.ReleaseBindings();
}

void CreatureBossStageBehaviour::Update(float deltaTime) {
  if (!controller() || stages.empty()) return;
  if (timer_ > 0.0f) {
    timer_ -= deltaTime;
    if (timer_ <= 0.0f) RamdomizeAction();
  }
  // Read after the timer step, so an action picked in this update gets its first UpdateBehaviour
  // at once.
  if (CreatureAction* current = action_.Get()) current->UpdateBehaviour(deltaTime);
}

void CreatureBossStageBehaviour::RamdomizeAction() {
  const Stage& stage = stages[static_cast<std::size_t>(stageIndex_)];
  if (CreatureAction* chosen = stage.actions.Choose(runtime().random())) {
    // Set before Perform, because an action may complete within that call; OnActionComplete then
    // clears the link, and setting it afterwards would bring back a finished action.
    action_ = chosen;
    chosen->Perform([this] { OnActionComplete(); });
    return;
  }
  // No action was ready, so the boss waits another cooldown and tries again.
  timer_ = stage.cooldown.random(runtime().random());
}

void CreatureBossStageBehaviour::OnActionComplete() {
  action_ = nullptr;
  const CreatureController* creature = controller();
  const float damage = creature ? 1.0f - creature->healthRate() : 0.0f;
  // Takes the first later stage whose threshold is below the damage share, one per completed
  // action. With thresholds 0, 0.3 and 0.6 and health at 0.35, the damage is 0.65: stage 0 leads
  // to stage 1, and stage 2 can follow after the next action. The search starts past the current
  // stage, so healing does not bring an earlier one back.
  for (std::size_t i = static_cast<std::size_t>(stageIndex_) + 1; i < stages.size(); ++i) {
    if (stages[i].progress < damage) {
      BeginStage(static_cast<int>(i));
      // No timer is set here, since the end of the new stage's roar picks the next action.
      return;
    }
  }
  timer_ = stages[static_cast<std::size_t>(stageIndex_)].cooldown.random(runtime().random());
}

}  // namespace lf
