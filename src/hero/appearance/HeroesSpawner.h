// The hero templates a game can make (content/heroes/Heroes.json), and making the hero of a stored
// game: a copy of the template bound to its record, so it shows the record's skin and gear.
#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/data/Data.h"
#include "platform/json/JsonReader.h"

namespace lf {

class HeroController;
class Runtime;

struct HeroesSpawner {
  static constexpr const char* PATH = "heroes/Heroes";

  std::vector<std::string> heroes;  // template names; the floor and town drivers make hero 0

  // A copy of heroes[id] at the placement, not yet bound. An id outside the list, a missing
  // template or one without a HeroController is an error: logged, nullptr.
  HeroController* Spawn(Runtime& runtime, int id, const glm::vec3& position, const glm::quat& rotation) const;
  // The same, bound to the record (HeroController::Init): the record's skin is on, its gear worn.
  HeroController* Spawn(Runtime& runtime, int id, Data::Hero& data, const glm::vec3& position,
                        const glm::quat& rotation) const;

  static HeroesSpawner Read(const JsonReader& reader);
};

}  // namespace lf
