// A harmless animal: no health, no fights; a movement, a behaviour its template adds, and the
// manager that placed it.
#pragma once

#include "core/object/AObject.h"
#include "platform/scene/Weak.h"

namespace lf {

class AnimalsManager;
class Movement;

class AnimalBehaviour : public AObject {
 public:
  virtual void Init(class AnimalController& controller);

 protected:
  class AnimalController* controller() const;

 private:
  Weak<Component> controller_;
};

class AnimalController : public AObject {
 public:
  AnimalsManager* manager() const { return manager_.Get(); }
  Movement* movement() const;

  // Remembers the manager, starts the movement and the behaviour.
  void Init(AnimalsManager& manager);

 private:
  Weak<AnimalsManager> manager_;
};

}  // namespace lf
