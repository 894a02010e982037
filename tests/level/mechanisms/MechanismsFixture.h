// A small quest room for the mechanisms' tests: the shipped templates and every component type on
// the null back ends, a room at the origin with a hero that records the blows it takes, and a
// creature beside it on the creatures' layer.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/rooms/Room.h"
#include "level/rooms/RoomTestRuntime.h"
#include "platform/colliders/ColliderComponent.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/navigation/NavArea.h"
#include "units/combat/UnitController.h"
#include "units/combat/UnitLayers.h"

namespace lf::test {

// A unit that keeps every blow it is dealt.
class BlowRecorder : public UnitController {
 public:
  std::vector<Damage> blows;
  float health() const override { return 1000.0f; }
  void Hit(const Damage& damage) override {
    blows.push_back(damage);
    ReceiveBlow(damage);
  }
};

class MechanismsFixture : public ::testing::Test {
 protected:
  MechanismsFixture() {
    room_ = runtime_.scene().CreateNode("Room")->AddComponent<Room>();
    hero_ = Unit("Hero", HERO_LAYER, {0.0f, 0.0f, 0.0f});
    creature_ = Unit("Creature", CREATURE_LAYER, {0.3f, 0.0f, 0.0f});
    heroUnit_ = hero_->GetComponent<BlowRecorder>();
    creatureUnit_ = creature_->GetComponent<BlowRecorder>();
    runtime_.Run(1);
    room_->SetHero(*hero_);
  }

  // A copy of the template under the room (renamed when a name is given), awake and started.
  template <typename T>
  T* Place(const std::string& templateName, const glm::vec3& position = glm::vec3(0.0f), const std::string& name = {}) {
    Node* node = runtime_.runtime().Instantiate(templateName, position, glm::quat(1, 0, 0, 0), &room_->node());
    if (!node) {
      ADD_FAILURE() << "no template " << templateName;
      return nullptr;
    }
    if (!name.empty()) node->SetName(name);
    runtime_.Run(1);
    T* component = node->GetComponent<T>();
    EXPECT_NE(component, nullptr) << templateName;
    return component;
  }

  Node* Unit(const std::string& name, int layer, const glm::vec3& position) {
    Node* node = runtime_.scene().CreateNode(name);
    node->SetLayer(layer);
    node->SetPosition(position);
    node->AddComponent<BlowRecorder>();
    auto* collider = node->AddComponent<BoxCollider>();
    collider->center = {0.0f, 0.9f, 0.0f};
    collider->size = {0.6f, 1.8f, 0.6f};
    return node;
  }

  // A 12 × 12 m floor under the room, made the current walkable surface.
  void BuildFloor() {
    Node* floor = runtime_.scene().CreateNode("Floor", &room_->node());
    floor->SetLocalScale({12.0f, 0.2f, 12.0f});
    floor->SetLocalPosition({0.0f, -0.1f, 0.0f});
    floor->AddComponent<NavMeshSource>();
    runtime_.navigation().SetNavMesh(BuildNavMesh(*floor, "Floor").navMesh);
  }

  bool Walkable(const glm::vec3& point) {
    const NavMesh* mesh = runtime_.navigation().navMesh();
    return mesh && mesh->SamplePosition(point, 0.3f, NAV_AREA_ALL).has_value();
  }

  RoomTestRuntime runtime_;
  Room* room_ = nullptr;
  Node* hero_ = nullptr;
  Node* creature_ = nullptr;
  BlowRecorder* heroUnit_ = nullptr;
  BlowRecorder* creatureUnit_ = nullptr;
};

}  // namespace lf::test
