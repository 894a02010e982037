// Base of the room and town scenarios: the script of what happens in a location, with the helpers
// every scenario uses for music and for saving and restoring the items lying in a location.
#pragma once

#include <string>
#include <vector>

#include "core/data/Data.h"
#include "core/object/AObject.h"

namespace lf {

class Location;

class Scenario : public AObject {
 public:
  // Whether the town-portal and room-teleport scrolls work here.
  virtual bool isTeleportAvailable() const { return true; }
  // Stops the scenario's activity and writes the state that outlives the room into its record.
  virtual void Release() {}
  virtual void Save() {}

 protected:
  // Background music and one-shot effects through the ScenarioMusic service; an empty clip name
  // or a missing service plays nothing.
  void SetBackgroundTheme(const std::string& clip);
  void PlaySoundEffect(const std::string& clip);

  // The items lying in the location, one element each, in the location's order.
  std::vector<Data::Scenario::Element> GetItems(Location& location) const;
  // Lays saved items out again without the appearance effect; unknown names are skipped.
  void LoadItems(Location& location, const std::vector<Data::Scenario::Element>& elements);
};

}  // namespace lf
