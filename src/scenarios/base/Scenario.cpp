/*
 * Gives scenarios their music, effects and item saving by passing the calls on to runtime services
 * and to the location's LocationItems. The services are looked up again at each call, so no
 * pointer to them is stored here.
 */
#include "scenarios/base/Scenario.h"

#include "level/rooms/Location.h"
#include "loot/world/LocationItems.h"
#include "loot/world/WorldItems.h"
#include "platform/scene/Runtime.h"
#include "scenarios/base/ScenarioMusic.h"

namespace lf {

ScenarioMusic* ScenarioMusic::Find(Runtime& runtime) { return runtime.Service<ScenarioMusic>(); }

void Scenario::SetBackgroundTheme(const std::string& clip) {
  if (clip.empty()) return;
  if (ScenarioMusic* music = ScenarioMusic::Find(runtime())) music->PlayTheme(clip);
}

void Scenario::PlaySoundEffect(const std::string& clip) {
  if (clip.empty()) return;
  if (ScenarioMusic* music = ScenarioMusic::Find(runtime())) music->PlayEffect(clip);
}

std::vector<Data::Scenario::Element> Scenario::GetItems(Location& location) const {
  return LocationItems::Of(location).SaveItems();
}

void Scenario::LoadItems(Location& location, const std::vector<Data::Scenario::Element>& elements) {
  if (elements.empty()) return;
  // Without the WorldItems service nothing is laid out.
  if (WorldItems* maker = WorldItems::Find(runtime())) LocationItems::Of(location).LoadItems(elements, *maker);
}

}  // namespace lf
