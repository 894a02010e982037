/*
 * Registers the hero's components and takes a hero from template to playable unit. InstantiateHero
 * makes the node, Init binds it to a record, and InitLocation places it. The free SpawnHero does
 * all three in one call, while the HeroSpawner component offers the first two as separate steps,
 * so its caller must call InitHero after SpawnHero. CreateHeroRecord supplies the record of a new
 * hero.
 */
#include "hero/controller/HeroComponents.h"

#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "hero/skills/HeroSkillsController.h"
#include "hero/stats/HeroDataConfig.h"
#include "platform/resources/Resources.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/world/WorldItems.h"
#include "level/rooms/Location.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

void RegisterHeroComponents(ComponentRegistry& registry) {
  registry.Register<HeroController>("HeroController");
  registry.Register<HeroView>("HeroView");
  registry.Register<HeroSkillsController>("HeroSkillsController");
  registry.Register<HeroSpawner>("HeroSpawner");
}

Node* InstantiateHero(Runtime& runtime, const glm::vec3& position, const glm::quat& rotation, const char* templateName) {
  Node* node = runtime.Instantiate(templateName, position, rotation);
  if (!node) return nullptr;
  // Callers may rely on the component: a node returned from here has a HeroController, which is
  // why the free SpawnHero uses it without a null check.
  if (!node->GetComponent<HeroController>()) {
    Log::Error(std::string("Template ") + templateName + " has no HeroController");
    node->Destroy();
    return nullptr;
  }
  return node;
}

// The hero type is ignored: every type gives `heroTemplate`.
Node* HeroSpawner::SpawnHero(int /*heroType*/, const glm::vec3& position, const glm::quat& rotation) {
  return InstantiateHero(runtime(), position, rotation, heroTemplate.c_str());
}

// Needs both the catalogue, reached through the scene's WorldItems, and the hero configuration. On
// false `hero` is left as the caller passed it; on true it is overwritten as a whole.
bool CreateHeroRecord(Runtime& runtime, Data::Hero& hero) {
  WorldItems* items = WorldItems::Find(runtime);
  const ItemsResources* catalogue = items ? items->catalogue() : nullptr;
  JsonErrors errors;
  std::shared_ptr<const HeroDataConfig> config = runtime.resources().Load<HeroDataConfig>(HeroDataConfig::PATH, errors);
  // Load problems are logged one by one first, so the general message below follows their details.
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());
  if (!catalogue || !config) {
    Log::Error("A new hero cannot be made from the hero configuration: a bare record is used");
    return false;
  }
  hero = config->Create(catalogue->config());
  return true;
}

bool HeroSpawner::CreateHero(int /*floor*/, Data::Hero& hero) { return CreateHeroRecord(runtime(), hero); }

void HeroSpawner::InitHero(Node& hero, Data::Hero& data) {
  if (auto* controller = hero.GetComponent<HeroController>()) controller->Init(data);
}

void HeroSpawner::Configure(const ComponentConfig& config) {
  heroTemplate = config.fields().String("heroTemplate", heroTemplate);
}

void HeroSpawner::Awake() { runtime().SetService<LevelHeroSpawner>(this); }

void HeroSpawner::OnDestroy() {
  // The service is cleared only while it still points here, so a spawner registered later is not
  // removed when an older one is destroyed.
  if (runtime().Service<LevelHeroSpawner>() == this) runtime().SetService<LevelHeroSpawner>(nullptr);
}

HeroController* SpawnHero(Runtime& runtime, Data::Hero& data, Location& location, const glm::vec3& position,
                          const glm::quat& rotation, const char* templateName) {
  Node* node = InstantiateHero(runtime, position, rotation, templateName);
  if (!node) return nullptr;
  auto* hero = node->GetComponent<HeroController>();
  // The order matters: the record is bound before the hero enters the location, and the location
  // learns of the node only once the hero is ready. `data` is passed on by reference, so it must
  // stay alive as long as the hero.
  hero->Init(data);
  hero->InitLocation(location, position, rotation);
  location.SetHero(*node);
  return hero;
}

}  // namespace lf
