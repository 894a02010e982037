// Wandering animals.
#include "npcs/animals/AnimalWanderBehaviour.h"

#include "platform/random/Random.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/movement/Movement.h"

namespace lf {

void AnimalWanderBehaviour::Init(AnimalController& controller) {
  AnimalBehaviour::Init(controller);
  // Steps are measured from this fixed spot, not from the current position, so the animal cannot
  // drift away over time.
  home_ = controller.position();
  timer_ = runtime().random().Range(pause.min, pause.max);
}

void AnimalWanderBehaviour::Update(float deltaTime) {
  if (timer_ < 0.0f) return;
  timer_ -= deltaTime;
  if (timer_ > 0.0f) return;
  // Redrawn before the movement check: a timer left below 0 would read as not started and end the
  // wandering for good. The next pause therefore runs from the order to walk, not from arrival.
  timer_ = runtime().random().Range(pause.min, pause.max);
  AnimalController* animal = controller();
  Movement* movement = animal ? animal->movement() : nullptr;
  if (!movement) return;
  const glm::vec2 step = runtime().random().InsideUnitCircle() * range;
  movement->MoveTo(home_ + glm::vec3(step.x, 0.0f, step.y));
}

void AnimalWanderBehaviour::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  if (f.Has("pause")) pause = Range::Float::Read(f.Object("pause"));
  range = f.Float("range", range);
}

}  // namespace lf
