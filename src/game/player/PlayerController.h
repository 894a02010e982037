// The glue between the hero and the player in a play scene: the controls (the display's, the
// desktop's keyboard, mouse and game controller) become calls on the hero; the hero's state goes to
// the display (kept in PlayerDisplayState); the screens the hero's actions ask for are opened
// (pause and defeat here, the others through the PlayerScreens seam); the game pauses while the
// pause screen is up; the quick slots stay filled from the backpack; the camera follows the hero,
// snaps onto it when it is placed and turns to whatever asks for attention.
//
// The floor driver finds it as its LevelPlayerController service; the town will call Relocate.
#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/player/PlayerDisplay.h"
#include "game/player/PlayerHud.h"
#include "game/player/PlayerQuickSlots.h"
#include "level/controller/LevelPlayerController.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentRegistry;
class FollowingCamera;
class HeroController;
class Location;
class PlayerScreens;
class RoomScenario;
class UIDefeatScreen;
class UIPauseScreen;
class UnitController;

class PlayerController : public Component, public LevelPlayerController {
 public:
  Weak<FollowingCamera> followingCamera;
  Weak<UIPauseScreen> pauseScreen;    // optional: without it the pause control does nothing
  Weak<UIDefeatScreen> defeatScreen;  // without it the hero rises after resurrectDelay seconds
  float speechTime = 3.0f;         // seconds the hero's line stays in its bubble
  float resurrectDelay = 2.0f;     // only when there is no defeat screen
  float bossIntroMaxTime = 6.0f;   // the longest a boss's introduction holds the controls

  // LevelPlayerController. Init binds the hero (a node without a HeroController is only followed
  // and placed); once per scene.
  void Init(Node& hero) override;
  // Places the hero as its entry into a location: the hero takes the place, the room's scenario
  // reports to the display, the location gets its hero, the caption and the camera follow, and the
  // display comes up (the defeat screen instead for a dead hero).
  void InitLocation(Location& location, const glm::vec3& position, const glm::quat& rotation) override;
  // Moves the hero inside a location (a town door): as InitLocation without taking the place anew.
  void Relocate(Location& location, const glm::vec3& position, const glm::quat& rotation);

  // The player's controls: the display's events, the desktop input and the touch controls all
  // come here. They act only while playing() (Move with a zero vector always stops the hero).
  void OnDirectionUpdate(const glm::vec3& vector);
  // A direction of the screen (x right, y up, as a joystick's) turned into the floor's by the
  // camera's view: up walks away from the camera.
  void OnScreenDirection(const glm::vec2& direction);
  void OnAttackPressed();
  void OnSkillPressed();
  void OnUsePressed();
  void OnInventoryPressed();
  void OnStatsPointsPressed();
  void OnPausePressed();
  void OnSlotClicked(int index);
  // A click or tap on the floor walks there; one on a creature turns to it and attacks.
  void OnMoveToPoint(const glm::vec3& point);
  void OnAttackTarget(const UnitController& target);
  // The display appeared again: the camera follows the hero, the stat-points button is refreshed.
  void OnHudAppear();

  // Screens made after Init (the scene's own are found by Init): the pause screen pauses the game
  // while it is up; the defeat screen's confirmation resurrects the hero.
  void BindPauseScreen(UIPauseScreen& pause);
  void BindDefeatScreen(UIDefeatScreen& defeat);

  // Hero alive and placed, the game not paused, and no screen covering the play.
  bool playing() const;
  // A screen (pause, defeat, another in-game screen, a cutscene) covers the play.
  bool screenOpen() const;

  HeroController* hero() const { return hero_.Get(); }
  // What the display shows (kept also while there is no display).
  const PlayerDisplayState& display() const { return display_.state(); }
  // Below this health or energy rate the display warns.
  float notificationRate() const { return display_.notificationRate; }
  void SetNotificationRate(float rate) { display_.notificationRate = rate; }
  const PlayerQuickSlots& quickSlots() const { return quickSlots_; }
  // The language changed: the display's caption again from the location's title.
  void Localize();

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  // The installed in-game screens, bound to on first use; nullptr without.
  PlayerScreens* screens();
  // Shows a screen of the seam; while it is up the play is covered. False: there is none.
  bool OpenScreen(const std::function<bool(PlayerScreens&)>& show);
  void BindScreens();
  void BindHero(HeroController& hero);
  void Refresh();
  void PlaceInLocation(Location& location);
  void ShowHud();
  void CloseHud();
  void ScreenClosed();
  void StopHero();
  void ShowDefeat();
  void ResurrectHero();
  void Attention(Node& target, float time);
  void EndAttention();

  // The display's state from the hero's.
  void RefreshSkillButton();
  void RefreshStatsPoints(bool blink);
  void UpdateQuickSlots();
  void UpdateEquipmentConditions();

  // Scenario feedback.
  void WatchScenario(Location& location);
  // A boss scenario started: the hero and the camera turn to the boss, its title shows in the
  // cutscene until its emotion ends.
  void IntroduceBoss(Node& boss);
  void EndBossIntro();

  Weak<HeroController> hero_;
  Weak<Node> heroNode_;
  Weak<Location> location_;
  PlayerDisplay display_;
  PlayerQuickSlots quickSlots_;
  SubscriptionSet heroEvents_;
  SubscriptionSet screenEvents_;
  SubscriptionSet pauseEvents_;
  SubscriptionSet scenarioEvents_;
  SubscriptionSet bossEvents_;
  bool screensBound_ = false;
  bool defeatShown_ = false;
  bool pauseShown_ = false;
  bool seamScreenOpen_ = false;  // a PlayerScreens screen covers the play
  PlayerScreens* boundScreens_ = nullptr;  // the seam screenEvents_ listen to
  float resurrectTimer_ = -1.0f;
  float attentionTimer_ = -1.0f;  // a cutscene is running (the camera points at a target)
  float bossIntroTimer_ = -1.0f;  // a boss's introduction is running
};

// "PlayerController", "DesktopPlayerInput", "PlayerHudLink", "PlayerModalScreens".
void RegisterPlayerComponents(ComponentRegistry& registry);

}  // namespace lf
