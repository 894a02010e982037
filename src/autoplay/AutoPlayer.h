// The scripted player: plays the game as a person would, through the controls only (from the main
// menu's new game when it starts there, AutoPlayMenu). Every frame,
// before the game's own, it reads what a player could see (the hero, the room, the floor's map, the
// screens) and works the keys, the mouse and the stick (AutoPlayHands): in a room it fights the
// nearest creature, drinks and eats from the quick slots when low, opens chests, picks up items,
// pulls levers and walks the room when its scenario waits for something; then it takes the door
// toward the nearest room it has not seen, and once the floor is seen, the boss room's way down.
// Stat points are spent on the stat-points screen by its buttons, between fights; better finds are
// put on from the inventory screen (AutoPlayOutfit), and a portal scroll is read there to go home
// when supplies ran out or gear is near broken. In the town it rests when hurt, sells and buys at
// the trader and mends at the smith through their screens (AutoPlayShop) before it goes down.
// Dead, it confirms the defeat screen and walks back from the town into the dungeon. It draws its
// own random numbers, so it never changes the game's.
//
// It keeps the report: the counts, the floors with the hero's level and the times spent, and how
// the run ended (the floor asked for, the final screen, too many deaths, no progress for the
// softlock span, the time limit).
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "autoplay/AutoPlayHands.h"
#include "autoplay/AutoPlayMenu.h"
#include "autoplay/AutoPlayOutfit.h"
#include "autoplay/AutoPlayReport.h"
#include "autoplay/AutoPlayShop.h"
#include "platform/scene/Weak.h"

namespace lf {

class HeroController;
class InteractableElement;
class LevelController;
class Node;
class PlayerController;
class Room;
class Runtime;
class Town;
class UIStatsPointsScreen;

struct AutoPlayOptions {
  std::uint64_t seed = 1;
  int untilFloor = 0;                // stop on arriving below this floor (1-based); 0 plays to the end
  float softlockSeconds = 120.0f;    // game time without progress that ends the run
  float timeLimitSeconds = 4.0f * 3600.0f;  // game time
  int maxDeaths = 25;
};

class AutoPlayer {
 public:
  static constexpr float FRAME_TIME = 1.0f / 60.0f;  // the fixed step the scripted runs use

  AutoPlayer(Runtime& runtime, AutoPlayHands& hands, AutoPlayOptions options);

  // Before the frame `frame` (counted from 0): takes note of what the last frame changed, then
  // works the controls. `wallSeconds` is the real time since the run began (for the report only).
  void Step(long frame, double wallSeconds);
  bool finished() const { return report_.outcome != AutoPlayOutcome::Playing; }
  // Ends the run from outside (the runtime's fatal error, a signal).
  void Finish(AutoPlayOutcome outcome, std::string detail);
  AutoPlayReport& report() { return report_; }
  const AutoPlayOptions& options() const { return options_; }

 private:
  // What to do this frame.
  void Decide(PlayerController& player, HeroController& hero);
  // The stat-points screen opened in a quiet moment, its points spent by its buttons and applied.
  bool SpendStatPoints(PlayerController& player, HeroController& hero);
  void PlayTown(PlayerController& player, HeroController& hero, Town& town);
  // The errands of a town visit in turn: rest when hurt, put on better finds, the trader, the smith
  // when worn gear is low; false once they are done.
  bool Visit(PlayerController& player, HeroController& hero, Town& town);
  // In a quiet moment in the dungeon: the backpack opened to read a portal scroll home when
  // supplies ran out or gear is near broken, or to put on a better find.
  bool Outfit(PlayerController& player, HeroController& hero);
  bool WantsHome(PlayerController& player, HeroController& hero) const;
  void PlayRoom(PlayerController& player, HeroController& hero, LevelController& level, Room& room);
  bool Fight(PlayerController& player, HeroController& hero, Room& room);
  bool UseSupplies(PlayerController& player, HeroController& hero, bool fighting);
  // Walks to the element and uses it when it is the one in reach; false once it was given up.
  bool Use(PlayerController& player, HeroController& hero, InteractableElement& element, const std::string& what);
  // The next room's door, or the way down; false when the floor offers nothing more.
  bool Leave(PlayerController& player, HeroController& hero, LevelController& level, Room& room);
  bool WalkRoom(PlayerController& player, HeroController& hero, Room& room);
  // A click toward the point, along the walkable way, at the farthest corner that is on screen.
  void WalkTo(PlayerController& player, HeroController& hero, const glm::vec3& point);
  void Unstick(HeroController& hero);

  // Where a world point shows on screen (at the hero's height), if inside the part of the screen
  // the controls leave free.
  std::optional<glm::vec2> Pixel(const PlayerController& player, glm::vec3 point, float height) const;

  // Bookkeeping after each frame.
  void Observe(double wallSeconds);
  void EnterFloor(int floorIndex, double wallSeconds);
  std::string ProgressSignature(PlayerController* player);
  void Check();

  Runtime& runtime_;
  AutoPlayHands& hands_;
  AutoPlayOptions options_;
  AutoPlayReport report_;
  std::mt19937 random_;
  AutoPlayMenu menu_;
  AutoPlayShop shop_;
  AutoPlayOutfit outfit_;

  long frame_ = 0;
  float gameTime_ = 0.0f;  // seconds of frames played
  Weak<PlayerController> player_;
  Weak<LevelController> level_;
  Weak<UIStatsPointsScreen> statsScreen_;
  std::string statsScene_;
  bool heroWasAlive_ = true;
  int floorIndex_ = -2;   // -1 town, -2 not seen yet
  double floorWall_ = 0.0;
  float floorPlay_ = 0.0f;
  std::size_t floorLine_ = 0;  // the report's line of the current floor
  std::string progress_;
  float lastProgress_ = 0.0f;
  std::string target_;  // what the player is after (for a softlock's report)

  // The current room or area and what was given up in it.
  int roomKey_ = -100;
  float roomTime_ = 0.0f;
  std::set<std::pair<int, int>> givenUp_;  // element positions (decimetres) not reached in time
  std::pair<int, int> elementKey_{0, 0};
  float elementTime_ = 0.0f;
  std::set<int> blockedRooms_;  // rooms on this floor whose door did not take the hero
  int walkedPoints_ = 0;
  std::optional<glm::vec3> walkPoint_;
  float walkPointTime_ = 0.0f;

  // Walking and being stuck.
  long nextClick_ = 0;
  glm::vec3 stuckFrom_{0.0f};
  float stuckTime_ = 0.0f;
  float unstickTime_ = 0.0f;
  long nextEscape_ = 0;
  long nextAttack_ = 0;
  long nextSupply_ = 0;
  long nextUse_ = 0;
  long nextUiClick_ = 0;
  long nextStatsScreen_ = 0;
  int spentPoints_ = 0;

  // The town visit under way.
  enum class VisitStep { Rest, Outfit, Trade, Repair, Done };
  bool inTown_ = false;
  VisitStep visitStep_ = VisitStep::Done;
  float visitStepTime_ = 0.0f;
  bool restSought_ = false;  // the hero went to rest on this visit
  long nextOutfit_ = 0;
  long nextScroll_ = 0;
};

}  // namespace lf
