/*
 * Spawns minions around the summoner and keeps track of them until they die. Init stores the
 * room's spawn points, OnPerform starts the cast, and Summon fills the free places, subscribing to
 * each minion's death. OnMinionDied removes the entry, which lowers aliveCount and so lets
 * CountDown run the cooldown again. The minions are held weakly, so a destroyed one simply stops
 * counting.
 */
#include "creatures/actions/special/CreatureSummonAction.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "creatures/controller/CreatureBehaviour.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/controller/CreatureSpawn.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "level/rooms/Room.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void CreatureSummonAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "creatures", "count", "range", "cooldown", "sound"});
  const JsonReader& f = config.fields();
  creatures.clear();
  f.Array("creatures", [this](const JsonReader& item, std::size_t) { creatures.push_back(item.AsString()); });
  count = f.Int("count", count);
  if (count < 0) f.FieldError("count", "must not be negative");
  range = ReadRange(f, "range", range);
  cooldown = ReadRange(f, "cooldown", cooldown);
  sound = f.String("sound", sound);
}

void CreatureSummonAction::Init(CreatureController& controller) {
  CreatureAction::Init(controller);
  Room* room = controller.room();
  // Without a room the list is empty, and Summon then has no candidates.
  spawnPoints_ = room ? room->GetSpawnPoints() : std::vector<glm::vec3>{};
}

std::size_t CreatureSummonAction::aliveCount() const {
  return static_cast<std::size_t>(std::count_if(minions_.begin(), minions_.end(), [](const Minion& minion) {
    const CreatureController* creature = minion.creature.Get();
    return creature && creature->alive();
  }));
}

std::vector<CreatureController*> CreatureSummonAction::minions() const {
  std::vector<CreatureController*> living;
  for (const Minion& minion : minions_) {
    CreatureController* creature = minion.creature.Get();
    if (creature && creature->alive()) living.push_back(creature);
  }
  return living;
}

void CreatureSummonAction::CountDown(float deltaTime) {
  // With a count of 3 and three minions alive the timer stands still; after one death it runs on
  // from where it stopped. The clamp keeps a negative count from turning into a huge unsigned
  // number.
  if (timer_ > 0.0f && aliveCount() < static_cast<std::size_t>(std::max(count, 0))) timer_ -= deltaTime;
}

void CreatureSummonAction::OnPerform() {
  if (creatures.empty()) {
    Complete();
    return;
  }
  CastWith([this] { Summon(); });
}

void CreatureSummonAction::Summon() {
  CreatureController* summoner = controller();
  Room* room = summoner ? summoner->room() : nullptr;
  Random& random = runtime().random();
  if (room && summoner->alive()) {
    const glm::vec3 centre = summoner->position();
    std::vector<glm::vec3> candidates;
    for (const glm::vec3& point : spawnPoints_) {
      const float distance = glm::distance(point, centre);
      // The ring includes its inner edge and leaves out its outer one: a range of 3 to 6 takes a
      // point at 3 but not at 6.
      if (distance >= range.min && distance < range.max) candidates.push_back(point);
    }
    std::vector<std::string> pool = creatures;
    HeroController* target = hero();
    // Each pass uses up one candidate, so the loop ends even if no spawn succeeds, and no two
    // minions of one cast share a spawn point.
    while (!candidates.empty() && aliveCount() < static_cast<std::size_t>(std::max(count, 0))) {
      const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())));
      const glm::vec3 point = candidates[at];
      // Templates are drawn without repeats until the pool is used up, then it is refilled: with A
      // and B and three places, the first two minions are one of each and the third is either.
      if (pool.empty()) pool = creatures;
      const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())));
      // Facing the hero: the minion is aggroed at it at once.
      const glm::vec3 facing = target ? creature_math::Flat(target->position() - point) : summoner->forward();
      Minion minion;
      // The callback holds the local minion by reference, so it may only run during this call. It
      // subscribes before Spawn returns, so the link to the death event exists before the minion
      // is aggroed below.
      CreatureController* spawned = CreatureSpawn::Spawn(
          *room, pool[pick], point, creature_math::LookRotation(facing), true, [this, &minion](CreatureController& made) {
            minion.died = made.onDied.Subscribe([this](UnitController& unit) { OnMinionDied(unit); });
          });
      // Erased only after the spawn, which reads the template name from this slot.
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
      if (!spawned) continue;  // a missing template: logged by the spawn, the point is used up
      minion.creature = spawned;
      if (CreatureBehaviour* behaviour = spawned->behaviour.Get()) behaviour->Aggro(target);
      minions_.push_back(std::move(minion));
    }
  }
  // Drawn here and not in OnComplete, and also when no minion could be placed.
  timer_ = cooldown.random(random);
  if (CreatureView* creatureView = view()) creatureView->PlayActionSound(sound);
  Complete();
}

void CreatureSummonAction::OnMinionDied(UnitController& unit) {
  // Erasing drops the subscription that is running now; the event copes with that.
  std::erase_if(minions_, [&unit](const Minion& minion) {
    // Matches by address and also sweeps out entries whose creature no longer exists.
    const CreatureController* creature = minion.creature.Get();
    return !creature || creature == &unit;
  });
}

void CreatureSummonAction::ReleaseBindings() {
  CreatureAction::ReleaseBindings();
  // Dropping the entries ends the death subscriptions; the minions themselves are not owned and
  // are left as they are.
  minions_.clear();
}

}  // namespace lf
