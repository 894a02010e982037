// The scripted player's town visit: on every arrival in the town (the first, a return, a
// resurrection) the errands in turn: rest when hurt, put on better finds, the trader (sell and buy,
// AutoPlayShop), the smith when worn gear is low; each errand dropped after a while so the visit
// always ends. Then back into the dungeon: the armed return portal, else the entrance of the
// deepest floor reached.
#pragma once

#include <string>

#include "autoplay/AutoPlayHands.h"
#include "autoplay/AutoPlayOutfit.h"
#include "autoplay/AutoPlayReport.h"
#include "autoplay/AutoPlayShop.h"
#include "autoplay/AutoPlayWalker.h"

namespace lf {

class HeroController;
class PlayerController;
class Runtime;
class Town;

class AutoPlayTown {
 public:
  AutoPlayTown(Runtime& runtime, AutoPlayHands& hands, AutoPlayWalker& walker, AutoPlayShop& shop,
               AutoPlayOutfit& outfit, AutoPlayReport& report)
      : runtime_(runtime), hands_(hands), walker_(walker), shop_(shop), outfit_(outfit), report_(report) {}

  // The hero arrived in the town: a visit of its own begins.
  void Arrive();
  // This frame in the town; `target` says what the player is after.
  void Play(long frame, PlayerController& player, HeroController& hero, Town& town, std::string& target);

 private:
  enum class Step { Rest, Outfit, Trade, Repair, Done };

  // The errands in turn; false once they are done.
  bool Visit(PlayerController& player, HeroController& hero, Town& town, std::string& target);
  void Next(Step step);

  Runtime& runtime_;
  AutoPlayHands& hands_;
  AutoPlayWalker& walker_;
  AutoPlayShop& shop_;
  AutoPlayOutfit& outfit_;
  AutoPlayReport& report_;
  long frame_ = 0;
  Step step_ = Step::Done;
  float stepTime_ = 0.0f;
  bool restSought_ = false;  // the hero went to rest on this visit
  long nextSupply_ = 0;
};

}  // namespace lf
