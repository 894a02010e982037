/*
 * Keeps a duplicate-free list of weak unit handles; handles whose unit is gone are swept out
 * whenever the list is counted, walked or removed from.
 */
#include "units/combat/UnitRegistry.h"

#include <algorithm>

#include "units/combat/UnitController.h"

namespace lf {

void UnitRegistry::Add(UnitController* unit) {
  if (!unit) return;
  for (const Weak<UnitController>& handle : units_) {
    if (handle.Get() == unit) return;
  }
  units_.emplace_back(unit);
}

void UnitRegistry::Remove(const UnitController* unit) {
  // With a null unit this only sweeps out expired handles.
  std::erase_if(units_, [unit](const Weak<UnitController>& handle) { return !handle || handle.Get() == unit; });
}

std::size_t UnitRegistry::size() const {
  Compact();
  return units_.size();
}

bool UnitRegistry::Destroying(const UnitController& unit) { return unit.node().destroying(); }

void UnitRegistry::Compact() const {
  std::erase_if(units_, [](const Weak<UnitController>& handle) { return !handle; });
}

}  // namespace lf
