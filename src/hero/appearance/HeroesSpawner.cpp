/*
 * Makes a hero by its index in a list of template names read from JSON. Read fills the list, the
 * shorter Spawn checks the index, instantiates the template and looks for its HeroController, and
 * the longer Spawn adds the binding to a stored record through Init. A failure at any of these
 * steps reaches the caller as nullptr.
 */
#include "hero/appearance/HeroesSpawner.h"

#include "hero/controller/HeroController.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

HeroController* HeroesSpawner::Spawn(Runtime& runtime, int id, const glm::vec3& position, const glm::quat& rotation) const {
  if (id < 0 || id >= static_cast<int>(heroes.size())) {
    Log::Error("HeroesSpawner: no hero " + std::to_string(id) + " among the " + std::to_string(heroes.size()) + " listed");
    return nullptr;
  }
  const std::string& name = heroes[static_cast<std::size_t>(id)];
  Node* node = runtime.Instantiate(name, position, rotation);
  if (!node) return nullptr;
  auto* hero = node->GetComponent<HeroController>();
  if (!hero) {
    Log::Error("Template " + name + " has no HeroController");
    // The copy already stands in the scene, so it is destroyed here; the null `hero` is then
    // returned.
    node->Destroy();
  }
  return hero;
}

HeroController* HeroesSpawner::Spawn(Runtime& runtime, int id, Data::Hero& data, const glm::vec3& position,
                                     const glm::quat& rotation) const {
  HeroController* hero = Spawn(runtime, id, position, rotation);
  if (hero) hero->Init(data);
  return hero;
}

HeroesSpawner HeroesSpawner::Read(const JsonReader& reader) {
  HeroesSpawner spawner;
  reader.Array("heroes", [&](const JsonReader& entry, std::size_t) { spawner.heroes.push_back(entry.AsString()); },
               Presence::Required);
  // The empty list is still returned after the error, and every Spawn on it then fails its index
  // check.
  if (spawner.heroes.empty()) reader.FieldError("heroes", "at least one hero template is needed");
  return spawner;
}

}  // namespace lf
