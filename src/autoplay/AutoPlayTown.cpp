// The scripted player's town visit.
#include "autoplay/AutoPlayTown.h"

#include "autoplay/AutoPlayGear.h"
#include "core/save/GameResources.h"
#include "game/player/PlayerController.h"
#include "hero/controller/HeroController.h"
#include "platform/input/Key.h"
#include "platform/scene/Runtime.h"
#include "town/RestingSpot.h"
#include "town/Town.h"
#include "town/TownDungeonEntrance.h"
#include "town/TownDungeonPortal.h"
#include "trade/RepairController.h"
#include "trade/TraderController.h"

namespace lf {
namespace {

constexpr float REST_HEALTH = 0.9f;  // below this the hero rests first
constexpr float REST_ENERGY = 0.5f;
constexpr float LOW_HEALTH = 0.4f;  // the quick slots on the way to the resting spot
constexpr float LOW_ENERGY = 0.25f;
constexpr float STEP_SECONDS = 45.0f;  // an errand not done by then is dropped

// The nearest element of the type; with `busy` also one that does not take the hero now (a
// townsman in the middle of a talk).
template <typename T>
T* NearestElement(const Town& town, const HeroController& hero, bool busy = false) {
  T* nearest = nullptr;
  float best = 1e9f;
  for (InteractableElement* element : town.GetElements()) {
    auto* typed = dynamic_cast<T*>(element);
    if (!typed || (!busy && !element->interactable())) continue;
    const float distance = FlatDistance(PositionOf(*element), hero.position());
    if (distance < best) best = distance, nearest = typed;
  }
  return nearest;
}

}  // namespace

void AutoPlayTown::Arrive() {
  ++report_.townVisits;
  shop_.NewVisit();
  Next(Step::Rest);
}

void AutoPlayTown::Next(Step step) {
  step_ = step;
  stepTime_ = 0.0f;
}

void AutoPlayTown::Play(long frame, PlayerController& player, HeroController& hero, Town& town, std::string& target) {
  frame_ = frame;
  if (frame_ >= nextSupply_) {
    const PlayerDisplayState& display = player.display();
    if (hero.healthRate() < LOW_HEALTH && display.quickSlotCounts[0] > 0) {
      hands_.Tap(Key::Digit1);
      nextSupply_ = frame_ + 60;
    } else if (hero.energyRate() < LOW_ENERGY && display.quickSlotCounts[1] > 0) {
      hands_.Tap(Key::Digit2);
      nextSupply_ = frame_ + 60;
    }
  }
  if (Visit(player, hero, town, target)) return;
  // Back into the dungeon: the armed return portal, else the deepest entrance the hero has reached.
  if (TownDungeonPortal* portal = town.dungeonPortal();
      portal && portal->interactable() && !walker_.GivenUp(portal->node().position())) {
    target = "the town's return portal";
    walker_.Use(player, hero, *portal);
    return;
  }
  const GameResources* resources = GameResources::Find(runtime_);
  const int deepest = resources && !resources->data.dungeon().heroes.empty()
                          ? resources->data.dungeon().hero().progress.maxDungeonLevel
                          : 0;
  TownDungeonEntrance* best = nullptr;
  for (TownDungeonEntrance* entrance : town.entrances()) {
    if (!entrance->interactable() || entrance->level > deepest || walker_.GivenUp(entrance->node().position())) {
      continue;
    }
    if (!best || entrance->level > best->level) best = entrance;
  }
  if (best) {
    target = "the dungeon entrance to floor " + std::to_string(best->level + 1);
    walker_.Use(player, hero, *best);
  } else {
    target = "a dungeon entrance (none open)";
    hands_.Stick(glm::vec2(0.0f));
  }
}

bool AutoPlayTown::Visit(PlayerController& player, HeroController& hero, Town& town, std::string& target) {
  // Each errand has its time; one that cannot be done (nobody to reach, nothing to pay with) is
  // dropped so the visit always ends.
  if ((stepTime_ += AutoPlayWalker::FRAME_TIME) > STEP_SECONDS && step_ != Step::Done) {
    Next(static_cast<Step>(static_cast<int>(step_) + 1));
  }
  switch (step_) {
    case Step::Rest: {
      const bool hurt = hero.healthRate() < REST_HEALTH || hero.energyRate() < REST_ENERGY;
      RestingSpot* spot = hurt ? NearestElement<RestingSpot>(town, hero) : nullptr;
      if (!spot) {
        report_.rests += restSought_ && !hurt;
        restSought_ = false;
        Next(Step::Outfit);
        return true;
      }
      restSought_ = true;
      target = "a resting spot";
      walker_.Use(player, hero, *spot);
      return true;
    }
    case Step::Outfit:
      if (outfit_.HasBetterFind(hero)) outfit_.Open(AutoPlayOutfit::Errand::Equip, frame_, hero);
      Next(Step::Trade);
      return true;
    case Step::Trade: {
      // Between the talk and the trade screen the trader takes nobody: the hero waits.
      TraderController* trader = shop_.traded() ? nullptr : NearestElement<TraderController>(town, hero, true);
      if (!trader) {
        // What was bought may beat what is worn.
        if (outfit_.HasBetterFind(hero)) outfit_.Open(AutoPlayOutfit::Errand::Equip, frame_, hero);
        Next(Step::Repair);
      } else if (trader->interactable()) {
        target = "the trader";
        walker_.Use(player, hero, *trader);
      } else {
        hands_.Stick(glm::vec2(0.0f));
      }
      return true;
    }
    case Step::Repair: {
      bool worn = false;
      for (const ItemInfo& item : AutoPlayShop::Cells(hero.inventory())) {
        worn |= item.equipFlag == EquipFlag::Equipped && item.condition < REPAIR_BELOW && item.repairPrice > 0 &&
                item.repairPrice <= hero.inventory().GetCoins();
      }
      RepairController* smith = worn && !shop_.repaired() ? NearestElement<RepairController>(town, hero, true) : nullptr;
      if (!smith) {
        Next(Step::Done);
      } else if (smith->interactable()) {
        target = "the smith";
        walker_.Use(player, hero, *smith);
      } else {
        hands_.Stick(glm::vec2(0.0f));
      }
      return true;
    }
    case Step::Done:
      break;
  }
  return false;
}

}  // namespace lf
