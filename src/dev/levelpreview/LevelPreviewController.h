// Development stand-in for the hero in the "LevelPreview" scene: the floor driver spawns a walking
// marker (a coloured capsule on a nav agent) through it, and a camera follows the marker. Arrows or
// WASD walk, a click or tap walks to the floor point, and walking up to a door or portal uses it
// through the path the hero will use (InteractableElement::Interact, ElementUser); E or Space uses
// the nearest element in reach. A label above the marker shows the floor, room id, type and mask.
#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "level/controller/LevelHeroSpawner.h"
#include "level/controller/LevelPlayerController.h"
#include "level/elements/InteractableElement.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class CameraComponent;
class ComponentRegistry;
class Location;
class NavAgent;
class WorldText;

// The marker's ElementUser: a door or portal that starts moving the hero stops its walk.
class PreviewWalker : public Component, public ElementUser {
 public:
  void OnRelocating(bool teleport) override;
  int relocations() const { return relocations_; }

 private:
  int relocations_ = 0;
};

class LevelPreviewController : public Component, public LevelHeroSpawner, public LevelPlayerController {
 public:
  std::string cameraName = "Camera";
  float speed = 5.0f;        // metres per second on the keyboard
  float useDistance = 1.8f;  // how near (on the floor plane) a door or portal is used by walking up
  glm::vec3 cameraOffset{0.0f, 13.0f, -8.0f};

  // Walks the marker to a floor point along the surface (what a click does).
  void WalkTo(const glm::vec3& point);
  Node* marker() const { return marker_.Get(); }
  const std::string& label() const { return label_; }

  // LevelHeroSpawner.
  Node* SpawnHero(int heroType, const glm::vec3& position, const glm::quat& rotation) override;
  void InitHero(Node& hero, Data::Hero& data) override;
  // LevelPlayerController.
  void Init(Node& hero) override;
  void InitLocation(Location& location, const glm::vec3& position, const glm::quat& rotation) override;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  void LateUpdate(float deltaTime) override;
  void OnDestroy() override;

 private:
  void HandleKeys(float deltaTime);
  void HandlePointer();
  void UseElements(bool useNearest);
  std::vector<InteractableElement*> ElementsInReach(float distance) const;
  void UpdateLabel();

  Weak<Node> marker_;
  Weak<NavAgent> agent_;
  Weak<WorldText> text_;
  Weak<Location> location_;
  Data::Hero* heroData_ = nullptr;
  std::vector<InteractableElement*> inReach_;  // elements in reach last frame: used only on arrival
  std::string label_;
};

// "LevelPreviewController", "PreviewWalker".
void RegisterLevelPreviewComponents(ComponentRegistry& registry);

}  // namespace lf
