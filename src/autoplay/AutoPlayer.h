// The scripted player: plays the game as a person would, through the controls only (from the main
// menu's new game when it starts there, AutoPlayMenu). Every frame, before the game's own, it reads
// what a player could see (the hero, the room, the floor's map, the screens) and works the keys,
// the mouse and the stick (AutoPlayHands, AutoPlayWalker): in a room it fights the nearest
// creature, drinks and eats from the quick slots in time, steps back from a crowd when it has
// nothing left to drink, opens chests, picks up items, pulls levers and walks the room when its
// scenario waits for something; then it takes the door toward the nearest room it has not seen,
// and once the floor is seen, the boss room's way down. On the last floor it plays the final room:
// the start, the boss, the end. Stat points are spent on the stat-points screen by its buttons,
// between fights; better finds are put on from the inventory screen (AutoPlayOutfit). Short of
// supplies, or with gear near broken, it goes home: by a portal scroll read there, or by a nearby
// exit room's portal, and it does not wake a waves room or a boss with no potion to drink. The
// town visit is AutoPlayTown; dead, it confirms the defeat screen and walks back from the town.
// It draws its own random numbers, so it never changes the game's. The report is AutoPlayBook's.
#pragma once

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include <glm/vec3.hpp>

#include "autoplay/AutoPlayBook.h"
#include "autoplay/AutoPlayHands.h"
#include "autoplay/AutoPlayMenu.h"
#include "autoplay/AutoPlayOutfit.h"
#include "autoplay/AutoPlayReport.h"
#include "autoplay/AutoPlayShop.h"
#include "autoplay/AutoPlayTown.h"
#include "autoplay/AutoPlayWalker.h"
#include "platform/scene/Weak.h"

namespace lf {

class FinalQuestScenario;
class HeroController;
class LevelController;
class PlayerController;
class Room;
class Runtime;
class UIStatsPointsScreen;

class AutoPlayer {
 public:
  static constexpr float FRAME_TIME = AutoPlayWalker::FRAME_TIME;  // the fixed step the scripted runs use

  AutoPlayer(Runtime& runtime, AutoPlayHands& hands, AutoPlayOptions options);

  // Before the frame `frame` (counted from 0): takes note of what the last frame changed, then
  // works the controls. `wallSeconds` is the real time since the run began (for the report only).
  void Step(long frame, double wallSeconds);
  bool finished() const { return book_.finished(); }
  // Ends the run from outside (the runtime's fatal error, a signal).
  void Finish(AutoPlayOutcome outcome, std::string detail) { book_.Finish(outcome, std::move(detail), player_.Get()); }
  AutoPlayReport& report() { return book_.report(); }
  const AutoPlayOptions& options() const { return options_; }

 private:
  // What to do this frame.
  void Decide(PlayerController& player, HeroController& hero);
  void NewArea(int key);
  // The stat-points screen opened in a quiet moment, its points spent by its buttons and applied.
  bool SpendStatPoints(PlayerController& player, HeroController& hero);
  // In a quiet moment in the dungeon: the backpack opened to read a portal scroll home when the
  // player wants to go home, or to put on a better find.
  bool Outfit(PlayerController& player, HeroController& hero, const Room& room);
  // Out of supplies or with gear near broken: the floor is left for the town.
  bool WantsHome(const PlayerController& player, HeroController& hero) const;
  // Too little to drink to wake a fight the hero cannot walk away from (a waves room, a boss).
  bool ShortForAFight(const PlayerController& player) const;
  // A way home from here: a scroll that works in this room (or, `elsewhere`, in the room the hero
  // is about to go to), or an exit room seen a few doors away.
  bool CanGoHome(HeroController& hero, LevelController& level, const Room& room, bool elsewhere = false) const;
  void PlayRoom(PlayerController& player, HeroController& hero, LevelController& level, Room& room);
  bool Fight(PlayerController& player, HeroController& hero, Room& room);
  bool UseSupplies(PlayerController& player, HeroController& hero, int near);
  // Nothing left to drink and badly hurt in a room whose doors are open: the fight is left.
  bool Retreating(const PlayerController& player, HeroController& hero, const Room& room) const;
  bool Retreat(PlayerController& player, HeroController& hero, LevelController& level, Room& room);
  bool PlayFinalRoom(PlayerController& player, HeroController& hero, FinalQuestScenario& final);
  // The next room's door, or the way down; false when the floor offers nothing more.
  bool Leave(PlayerController& player, HeroController& hero, LevelController& level, Room& room);
  // Toward a nearby exit room and through its portal to the town; false when none is near.
  bool LeaveByExit(PlayerController& player, HeroController& hero, LevelController& level, Room& room);
  bool TakeDoorToward(PlayerController& player, HeroController& hero, Room& room, int targetRoom, Direction direction);
  bool WalkRoom(PlayerController& player, HeroController& hero, Room& room);
  bool Use(PlayerController& player, HeroController& hero, InteractableElement& element, std::string what);

  Runtime& runtime_;
  AutoPlayHands& hands_;
  AutoPlayOptions options_;
  std::mt19937 random_;
  AutoPlayBook book_;
  AutoPlayWalker walker_;
  AutoPlayMenu menu_;
  AutoPlayShop shop_;
  AutoPlayOutfit outfit_;
  AutoPlayTown town_;

  long frame_ = 0;
  float gameTime_ = 0.0f;  // seconds of frames played
  Weak<PlayerController> player_;
  Weak<LevelController> level_;
  Weak<UIStatsPointsScreen> statsScreen_;
  std::string statsScene_;
  int floorIndex_ = -2;  // the floor the room bookkeeping belongs to

  // The current room or area and what was done in it.
  int roomKey_ = -100;
  float roomTime_ = 0.0f;
  std::set<int> blockedRooms_;  // rooms on this floor whose door did not take the hero
  std::map<int, float> fightTime_;  // seconds fought per room on the floor fightFloor_
  int fightFloor_ = -1;
  int walkedPoints_ = 0;
  std::optional<glm::vec3> walkPoint_;
  float walkPointTime_ = 0.0f;
  bool finalStarted_ = false;  // the final room's start trigger was reached on this visit

  long nextEscape_ = 0;
  long nextAttack_ = 0;
  long nextSupply_ = 0;
  long nextUiClick_ = 0;
  long nextStatsScreen_ = 0;
  int spentPoints_ = 0;
  long stepAwayUntil_ = 0;
  bool inTown_ = false;
  bool leftTownWithPotions_ = true;
  float homeSought_ = 0.0f;  // seconds the way home was sought since the last town visit
  long nextOutfit_ = 0;
  long nextScroll_ = 0;
};

}  // namespace lf
