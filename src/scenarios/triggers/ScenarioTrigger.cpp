#include "scenarios/triggers/ScenarioTrigger.h"

namespace lf {

void ScenarioTrigger::Init(Room& /*room*/, Callback callback) { callback_ = std::move(callback); }

void ScenarioTrigger::Remove() { node().Destroy(); }

void ScenarioTrigger::Trigger() {
  // Set before the callback runs, so code called from it already sees the trigger as fired.
  isTriggered_ = true;
  if (callback_) callback_();
}

}  // namespace lf
