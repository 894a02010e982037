// Driver of the "Town" scene. On start it makes sure a game exists (a new one when nothing is
// stored), sends a hero who is in the dungeon back there, spawns the hero and places it: at the
// start spot in a new game, at the entrance of the floor it walked out of, at the resurrection spot,
// or at the return portal after a portal scroll. Doors move the hero inside the town, entrances and
// the armed portal load the "Level" scene; play time counts and the game is saved when the app is
// paused or quit, and before leaving to the menu.
#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentRegistry;
class GameResources;
class SpawnSpot;
class Town;
class TownDoor;
class TownDungeonEntrance;

class TownController : public Component {
 public:
  std::string townName = "Town";              // the node holding the Town
  std::string startSpotName = "StartSpot";    // a SpawnSpot under the town: a new game's hero
  std::string resurrectSpotName = "ResurrectSpot";
  // A scene option ("--talk NAME") that puts the hero in front of that townsperson and opens their
  // conversation on the dialog screen, for looking at it; "" for none.
  std::string talkOption = "--talk";

  Town* town() const { return town_.Get(); }
  Node* hero() const { return hero_.Get(); }
  // False when scene start stopped (no town, or the hero is in the dungeon).
  bool started() const { return started_; }

  // The scene's save point: the town's items and the hero into the tree, then the tree to the store.
  void Save();

  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void FixedUpdate(float fixedDeltaTime) override;
  void OnDestroy() override;

 private:
  void AcquireData();
  void SpawnHero();
  void PlaceHero();
  void InitLocation(const glm::vec3& position, const glm::quat& rotation);
  void OnDoor(TownDoor& destination);
  void OnEntrance(TownDungeonEntrance& entrance);
  SpawnSpot* FindSpot(const std::string& name) const;
  // The quest markers and the town's map, once the hero is placed and the portal armed.
  void InitMaps();
  void TalkOnStart();

  Weak<GameResources> gameResources_;
  Weak<Town> town_;
  Weak<Node> hero_;
  bool started_ = false;
  SubscriptionSet subscriptions_;
};

// "TownController", "Town", "TownLocation", "TownDoor", "TownDungeonEntrance",
// "TownDungeonQuestEntrance", "TownDungeonPortal", "TownInteractableElement", "RestingSpot",
// "TownSignpost", "QuestMarker", "TownMiniMapController".
void RegisterTownComponents(ComponentRegistry& registry);

}  // namespace lf
