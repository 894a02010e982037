// Registers the hero's components, and makes the hero of a floor or a preview.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "core/data/Data.h"
#include "level/controller/LevelHeroSpawner.h"
#include "platform/scene/Component.h"

namespace lf {

class ComponentRegistry;
class HeroController;
class Location;
class Runtime;

// "HeroController", "HeroView", "HeroSkillsController", "HeroSpawner".
void RegisterHeroComponents(ComponentRegistry& registry);

// The hero template's name.
inline constexpr const char* HERO_TEMPLATE = "Hero";

// A hero made from `templateName` at the placement, bound to its record (Init) and placed in the
// location (InitLocation, then Location::SetHero); nullptr and a log line when the template is
// missing or carries no HeroController. The record must outlive the hero.
HeroController* SpawnHero(Runtime& runtime, Data::Hero& data, Location& location, const glm::vec3& position,
                          const glm::quat& rotation, const char* templateName = HERO_TEMPLATE);

// A hero node made from the template at the placement, not yet bound; nullptr and a log line when
// the template is missing or carries no HeroController.
Node* InstantiateHero(Runtime& runtime, const glm::vec3& position, const glm::quat& rotation,
                      const char* templateName = HERO_TEMPLATE);

// A new hero's record from the game's hero configuration (items/HeroData: money, energy, starting
// gear) and the item catalogue; false, with a log line, when either cannot be read.
bool CreateHeroRecord(Runtime& runtime, Data::Hero& hero);

// The floor driver's hero side (found as the LevelHeroSpawner service while it lives): makes the
// hero from `heroTemplate` and binds it to its record. Placing it in a room stays with the player
// controller (HeroController::InitLocation).
class HeroSpawner : public Component, public LevelHeroSpawner {
 public:
  std::string heroTemplate = HERO_TEMPLATE;

  Node* SpawnHero(int heroType, const glm::vec3& position, const glm::quat& rotation) override;
  bool CreateHero(int floor, Data::Hero& hero) override;
  void InitHero(Node& hero, Data::Hero& data) override;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace lf
