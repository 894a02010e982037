/*
 * Watches the hero's distance each update and springs the trap once. Setup writes the view and the
 * fired flag together without running the callback, so it can rearm a trap or restore a sprung one
 * silently.
 */
#include "scenarios/triggers/TrapScenarioTrigger.h"

#include <glm/geometric.hpp>

#include "core/localization/Localizator.h"
#include "level/rooms/Room.h"
#include "platform/scene/ComponentConfig.h"
#include "scenarios/base/ScenarioMusic.h"
#include "units/unit_view/UnitView.h"

namespace lf {

void TrapScenarioTrigger::Init(Room& room, Callback callback) {
  ScenarioTrigger::Init(room, std::move(callback));
  room_ = &room;
}

void TrapScenarioTrigger::Setup(bool value) {
  SetShow(value);
  isTriggered_ = value;
}

void TrapScenarioTrigger::SetShow(bool value) {
  if (Node* shown = view.Get()) shown->SetActive(value);
}

void TrapScenarioTrigger::Update(float /*deltaTime*/) {
  // No check for Init is needed: before it there is no room, hence no hero to find.
  if (isTriggered_) return;
  const Room* room = room_.Get();
  Node* hero = room ? room->GetHero() : nullptr;
  if (!hero) return;
  const glm::vec3 offset = hero->position() - position();
  // Squared lengths avoid a square root. With range 2, an offset of (1, 0, 1) gives 2 < 4 and
  // fires; (2, 0, 0) gives 4 and does not. Height counts too.
  if (glm::dot(offset, offset) >= range * range) return;
  Trigger();
  if (UnitView* heroView = hero->GetComponent<UnitView>()) {
    heroView->ShowMessage(Localizator::GetTextByTag(runtime(), message), 1.0f);
  }
  SetShow(true);
  if (ScenarioMusic* music = ScenarioMusic::Find(runtime()); music && !audioSource.empty()) {
    music->PlayEffect(audioSource);
  }
}

void TrapScenarioTrigger::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  range = fields.Float("range", range);
  if (range <= 0.0f) {
    fields.FieldError("range", "must be above 0");
    // A range of 0 could never be undercut by a distance, so the trap would stay silent.
    range = 1.0f;
  }
  audioSource = fields.String("audioSource", audioSource);
  message = fields.String("message", message);
  config.NodeReference("view", [this](Node* node) { view = node; });
}

}  // namespace lf
