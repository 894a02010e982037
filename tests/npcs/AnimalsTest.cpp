// Ambient animals: placed by turns in the areas, or all in the spawn area.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "npcs/animals/AnimalArea.h"
#include "npcs/animals/AnimalController.h"
#include "npcs/animals/AnimalsManager.h"
#include "platform/scene/Scene.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

// The node's name is what a manager's area list refers to. The nav mesh is switched off because
// these tests build none, so points come from the area's shape alone.
CustomAnimalArea* Area(test::GameTestRuntime& game, const char* name, const glm::vec3& at, float range) {
  Node* node = game.scene().CreateNode(name);
  node->SetPosition(at);
  auto* area = node->AddComponent<CustomAnimalArea>();
  area->range = range;
  area->useNavMesh = false;
  return area;
}

// Animals are held weakly, so any that are gone are skipped and the result can be shorter than the
// manager's list.
std::vector<glm::vec3> Placed(const AnimalsManager& manager) {
  std::vector<glm::vec3> points;
  for (const Weak<AnimalController>& animal : manager.animals()) {
    if (const AnimalController* a = animal.Get()) points.push_back(a->position());
  }
  return points;
}

TEST(Animals, AreasAreUsedInTurnOrAllAnimalsGoToTheSpawnArea) {
  test::GameTestRuntime game;
  Area(game, "A", {0, 0, 0}, 0.0f);
  Area(game, "B", {10, 0, 0}, 0.0f);
  Area(game, "C", {20, 0, 0}, 0.0f);
  auto* manager = game.scene().CreateNode("Animals")->AddComponent<AnimalsManager>();
  manager->animalPrefabs = {"AnimalChicken", "AnimalCat"};
  // Animal i goes to area i % 3: number 4, for example, lands in B at x = 10.
  manager->population = 7;
  manager->areas = {"A", "B", "C"};
  game.Run(1);  // Start places them
  const std::vector<glm::vec3> turns = Placed(*manager);
  ASSERT_EQ(turns.size(), 7u);
  for (std::size_t i = 0; i < turns.size(); ++i) {
    // A range of 0 puts every animal on its area's centre: 3, 2 and 2 in list order.
    EXPECT_LT(glm::distance(turns[i], glm::vec3(10.0f * static_cast<float>(i % 3), 0, 0)), 1e-4f) << i;
  }

  Area(game, "Pen", {-5, 0, 5}, 2.0f)->type = CustomAnimalArea::Type::Rect;
  manager->spawnArea = "Pen";
  // Start has already run, so placing again is asked for by hand. Animals left from the first
  // round would fail the bounds below: the centre of A is 5 from the pen's centre, and the limit
  // is 2.
  manager->Populate();
  for (const glm::vec3& p : Placed(*manager)) {
    EXPECT_LE(std::abs(p.x + 5.0f), 2.0f);
    EXPECT_LE(std::abs(p.z - 5.0f), 2.0f);
  }
}

TEST(Animals, AListWithoutAnimalsOrAreasPlacesNothing) {
  test::GameTestRuntime game;
  auto* manager = game.scene().CreateNode("Animals")->AddComponent<AnimalsManager>();
  manager->population = 3;
  // The animal's template is fine here, but no node has this name yet.
  manager->areas = {"Missing"};
  manager->animalPrefabs = {"AnimalDog"};
  game.Run(1);
  EXPECT_TRUE(manager->animals().empty());
  // Now the other way round: the area exists and the template does not.
  manager->animalPrefabs = {"NoSuchTemplate"};
  Area(game, "Missing", {0, 0, 0}, 1.0f);
  manager->Populate();
  EXPECT_TRUE(manager->animals().empty());
}

}  // namespace
}  // namespace lf
