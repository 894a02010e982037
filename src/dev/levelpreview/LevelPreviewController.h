// Development driver of the hero in the "LevelPreview" scene. The floor driver spawns the hero
// through it (the "Hero" template; a walking marker, a coloured capsule on a nav agent, when the
// template cannot be made), and a camera follows it. Arrows or WASD walk, a click or tap walks to
// the floor point, and walking up to a door or portal uses it (InteractableElement::Interact,
// ElementUser); E or Space uses what the hero has in reach (the nearest element for the marker).
// K kills the hero and N empties its energy, to try death, resurrection and starvation. A label
// above the hero shows the floor, room id, type and mask.
//
// The camera looks down at the hero from behind at about 60°: far enough to read the whole room,
// or, in its close view, near enough to see what the hero wears. Z switches between the two; the
// walker's camera comes close by itself while a chest or loose item is near the hero. In the close
// view the walls between the camera and the hero are not drawn, so a near wall hides nothing.
//
// So that the floor shows the loot path, each room the hero enters for the first time gets, on
// free points of its spawn grid, a chest of the floor's look and a crate or urn (drawn from the
// run's seed); the room's loose items are kept when it is left and laid out again on a return.
// The run's first chest also holds a piece of equipment of the floor's set (a head piece when the
// set has one: the hero starts bareheaded and puts it on as soon as it picks it up).
// With `autoWalk` ("--auto") the hero walks by itself to the nearest unopened chest, unbroken crate
// or loot, uses it, then the next, then leaves through a door, logging what it did.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/data/Data.h"
#include "level/controller/LevelHeroSpawner.h"
#include "level/controller/LevelPlayerController.h"
#include "level/elements/InteractableElement.h"
#include "platform/events/Event.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class CameraComponent;
class Chest;
class ComponentRegistry;
class HeroController;
class Item;
struct ItemConfig;
class Location;
class MeshRenderer;
class NavAgent;
class Room;
class WorldItems;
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
  static constexpr const char* AUTO_OPTION = "--auto";
  static constexpr const char* TOWN_SCENE = "Town";

  std::string cameraName = "Camera";
  std::string heroTemplate = "Hero";  // "" always walks the marker
  float speed = 5.0f;        // the marker's metres per second on the keyboard
  float useDistance = 1.8f;  // how near (on the floor plane) a door or portal is used by walking up
  glm::vec3 cameraOffset{0.0f, 13.0f, -7.5f};      // the room view (60° down, the whole room)
  glm::vec3 closeCameraOffset{0.0f, 6.5f, -2.6f};  // the close view (steeper, to see over a near wall)
  bool closeUp = false;            // the close view (Z switches it)
  float closeUpDistance = 3.5f;    // the walker's camera is close while a chest or loose item is this near
  float zoomTime = 0.6f;           // seconds to go from one view to the other
  bool roomLoot = true;           // a chest and a crate or urn in each room on the first entry
  bool autoWalk = false;          // the built-in walker; also set by "--auto"
  float autoGiveUpTime = 8.0f;    // seconds the walker tries one target before it leaves it
  float strikeDistance = 1.5f;    // how near the walker comes to a crate or urn to break it
  float resurrectDelay = 2.0f;    // seconds between death and resurrection
  float reportInterval = 5.0f;    // seconds between two log lines of level, energy and health

  // What the hero did in this scene.
  struct Tally {
    int chests = 0;    // chests opened
    int broken = 0;    // crates and urns broken
    int picked = 0;    // items and coins taken
    int equipped = 0;  // pieces put on
    int rooms = 0;     // rooms entered for the first time
    int deaths = 0;
    int resurrections = 0;
  };

  // Walks the hero (or marker) to a floor point along the surface (what a click does).
  void WalkTo(const glm::vec3& point);
  Node* marker() const { return marker_.Get(); }
  HeroController* hero() const;
  const std::string& label() const { return label_; }
  const Tally& tally() const { return tally_; }
  // What the walker heads for now (nothing between targets).
  const Component* autoTarget() const { return target_.Get(); }
  // How far the camera is toward its close view (0 the room view, 1 the close view).
  float zoom() const { return zoom_; }

  // The preview's test keys: K kills the hero by a blow, N empties its energy.
  void KillHero();
  void DrainEnergy();

  // LevelHeroSpawner.
  Node* SpawnHero(int heroType, const glm::vec3& position, const glm::quat& rotation) override;
  bool CreateHero(int floor, Data::Hero& hero) override;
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
  Node* SpawnMarker(const glm::vec3& position, const glm::quat& rotation);
  void AddLabel(Node& parent, float height);
  void HandleKeys(float deltaTime);
  void HandlePointer();
  void UseElements(bool useNearest);
  std::vector<InteractableElement*> ElementsInReach(float distance) const;
  void UpdateLabel();
  bool WantsCloseUp() const;
  // In the close view, walls between the camera and the hero are not drawn.
  void HideWallsInTheWay(const glm::vec3& eye, const glm::vec3& feet);

  // Room loot and the keeping of loose items.
  void FurnishRoom(Room& room);
  void WatchItem(Item& item);
  void OnLocationRemoved(Location& location);
  std::string FloorLook(const Room& room) const;
  const ItemConfig* FloorGear(const WorldItems& maker) const;
  void AddFloorGear(Chest& chest, const WorldItems& maker);

  // The walker and the log.
  void UpdateAuto(float deltaTime);
  Component* ChooseTarget();
  Component* ChooseDoor();
  void LeaveTarget(bool giveUp);
  void OnHeroDied();
  void ResurrectHero();
  void ReportChanges();
  void Report();

  Weak<Node> marker_;
  Weak<HeroController> hero_;
  Weak<NavAgent> agent_;
  Weak<WorldText> text_;
  Weak<Location> location_;
  Data::Hero* heroData_ = nullptr;
  std::vector<InteractableElement*> inReach_;  // elements in reach last frame: used only on arrival
  std::string label_;

  Random random_;                    // room loot, seeded once from the run's random
  std::set<int> furnished_;          // rooms that got their loot
  bool gearChest_ = false;           // the run's first chest was given a piece of the floor's set
  std::map<int, std::vector<Data::Scenario::Element>> keptItems_;  // loose items of rooms left
  Subscription locationRemoved_;
  Subscription heroDied_;
  SubscriptionSet itemEvents_;

  Weak<Component> target_;
  float targetTime_ = 0.0f;     // seconds on the current target
  float useWait_ = 0.0f;        // seconds since the walker used its target (0: not used yet)
  std::set<const Component*> skipped_;  // targets given up in this room
  glm::vec3 arrival_{0.0f};
  float resurrectTimer_ = -1.0f;
  float reportTimer_ = 0.0f;
  float zoom_ = 0.0f;
  std::vector<Weak<MeshRenderer>> hiddenWalls_;

  struct Seen {
    int money = 0;
    std::vector<std::string> items;
    std::vector<Data::Hero::Slot> equipments;
    int level = 0;
    bool valid = false;
  };
  Seen seen_;
  Tally tally_;
};

// "LevelPreviewController", "PreviewWalker".
void RegisterLevelPreviewComponents(ComponentRegistry& registry);

}  // namespace lf
