// Animals.
#include "npcs/animals/AnimalController.h"

#include "npcs/animals/AnimalsManager.h"
#include "units/movement/Movement.h"

namespace lf {

void AnimalBehaviour::Init(AnimalController& controller) { controller_ = &controller; }

// The cast holds because Init is the only place that sets controller_, and it takes an
// AnimalController.
AnimalController* AnimalBehaviour::controller() const { return static_cast<AnimalController*>(controller_.Get()); }

Movement* AnimalController::movement() const { return node().GetComponent<Movement>(); }

// The behaviour comes last, so its Init already finds the manager set and the movement
// initialised. Both components are optional.
void AnimalController::Init(AnimalsManager& manager) {
  manager_ = &manager;
  if (Movement* m = movement()) m->Init();
  if (AnimalBehaviour* behaviour = node().GetComponent<AnimalBehaviour>()) behaviour->Init(*this);
}

}  // namespace lf
