// The units of a room or scene, kept by whoever spawns them (a room scenario, the arena), so that
// attackers look for targets in this list instead of scanning the whole scene with casts. Units
// are held by weak handles: a destroyed unit drops out by itself.
#pragma once

#include <vector>

#include "platform/scene/Weak.h"

namespace lf {

class UnitController;

class UnitRegistry {
 public:
  // Adds a unit once; nothing for none.
  void Add(UnitController* unit);
  void Remove(const UnitController* unit);
  // Calls f(unit) for every registered unit that still exists and is not being destroyed, in the
  // order they were added; drops the handles of destroyed units on the way.
  template <typename F>
  void ForEach(F&& f) const {
    Compact();
    for (const Weak<UnitController>& handle : units_) {
      if (UnitController* unit = handle.Get(); unit && !Destroying(*unit)) f(*unit);
    }
  }
  std::size_t size() const;

 private:
  static bool Destroying(const UnitController& unit);
  void Compact() const;

  mutable std::vector<Weak<UnitController>> units_;
};

}  // namespace lf
