// The scripted player's decisions.
#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "autoplay/AutoPlayGear.h"
#include "autoplay/FloorRoute.h"
#include "core/save/GameResources.h"
#include "creatures/controller/CreatureController.h"
#include "game/player/PlayerController.h"
#include "hero/controller/HeroController.h"
#include "level/controller/LevelController.h"
#include "level/elements/Door.h"
#include "level/elements/Portal.h"
#include "level/rooms/Room.h"
#include "platform/input/Key.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiRect.h"
#include "scenarios/base/RoomScenario.h"
#include "scenarios/boss/BossRoomScenario.h"
#include "scenarios/combat/UniversalRoomScenario.h"
#include "scenarios/combat/WavesRoomScenario.h"
#include "scenarios/quest/FinalQuestScenario.h"
#include "scenarios/quest/QuestScenario.h"
#include "scenarios/triggers/ScenarioTrigger.h"
#include "town/Town.h"
#include "ui/framework/UIActionButton.h"
#include "ui/inventory/UIStatsParam.h"
#include "ui/inventory/UIStatsPointsScreen.h"
#include "units/combat/UnitController.h"

namespace lf {
namespace {

constexpr int ATTACK_EVERY = 6;           // frames between attack presses in reach
constexpr float POINT_SECONDS = 6.0f;     // the longest walk to one of a room's points
constexpr int ROOM_POINTS = 3;            // points walked in a room whose scenario waits, doors open
constexpr float SKILL_RANGE = 5.0f;
constexpr float LONG_FIGHT_SECONDS = 90.0f;
constexpr float RESPAWNING_FIGHT_SECONDS = 45.0f;  // a respawning room's fighting per floor
constexpr float DRINK_HEALTH = 0.5f;       // a potion below this health
constexpr float DRINK_HEALTH_CROWD = 0.65f;  // ... or below this with a crowd around
constexpr int CROWD = 3;                   // creatures within CROWD_RANGE
constexpr float CROWD_RANGE = 3.5f;
constexpr float EAT_ENERGY = 0.25f;        // food below this energy, out of a fight
constexpr float EAT_ENERGY_FIGHTING = 0.1f;
constexpr int SUPPLY_EVERY = 60;           // frames between two drinks or meals
constexpr int STEP_AWAY_FRAMES = 24;       // a step back from a crowd
constexpr int STEP_AWAY_EVERY = 240;
constexpr float STEP_AWAY_HEALTH = 0.35f;  // with nothing left to drink
constexpr float RETREAT_HEALTH = 0.45f;    // with nothing left to drink, the room is left below this
constexpr int OUTFIT_CHECK_EVERY = 300;    // frames between looks into the backpack in the dungeon
constexpr int OUTFIT_AGAIN_AFTER = 1800;   // frames after an equip errand before the next
constexpr int SCROLL_AGAIN_AFTER = 3600;   // frames after a portal scroll errand before the next
constexpr float HOME_HEALTH = 0.5f;        // without potions, below this the hero heads home at any rate
constexpr float HOME_ENERGY = 0.2f;        // without food
constexpr int FIGHT_POTIONS = 2;           // potions wanted before a waves room or a boss is woken
constexpr int EXIT_ROOM_DOORS = 3;         // an exit room this near is the way home
constexpr float HOME_SEEK_SECONDS = 120.0f;  // the way home sought this long, then play on until the next visit
constexpr float QUEST_ROOM_SECONDS = 60.0f;  // a puzzle room's levers and finds are tried this long

bool Takes(const InteractableElement& element) {
  if (dynamic_cast<const Door*>(&element) || dynamic_cast<const Portal*>(&element)) return false;
  const InteractionType type = element.interactionType();
  return element.interactable() &&
         (type == InteractionType::Search || type == InteractionType::PickUp || type == InteractionType::Use);
}

bool AnyLocked(const Room& room) {
  for (const Door* door : room.GetDoors()) {
    if (door->locked()) return true;
  }
  return false;
}

// A room whose scenario, once woken, shuts the hero in with creatures until it is done.
bool WakesAFight(const Room& room) {
  const RoomScenario* scenario = room.scenario();
  if (!scenario || scenario->completed()) return false;
  return dynamic_cast<const WavesRoomScenario*>(scenario) || dynamic_cast<const BossRoomScenario*>(scenario);
}

}  // namespace

AutoPlayer::AutoPlayer(Runtime& runtime, AutoPlayHands& hands, AutoPlayOptions options)
    : runtime_(runtime),
      hands_(hands),
      options_(options),
      random_(static_cast<std::uint32_t>(options.seed)),
      book_(runtime, options_),
      walker_(runtime, hands, random_),
      menu_(runtime, hands, options.seed),
      shop_(runtime, hands, book_.report()),
      outfit_(runtime, hands, book_.report()),
      town_(runtime, hands, walker_, shop_, outfit_, book_.report()) {}

void AutoPlayer::Step(long frame, double wallSeconds) {
  frame_ = frame;
  hands_.BeginFrame(frame);
  walker_.BeginFrame(frame);
  if (frame > 0) {
    gameTime_ += FRAME_TIME;
    book_.Observe(frame, gameTime_, wallSeconds, player_.Get());
  }
  if (finished()) return;
  if (menu_.Step(frame)) return;
  if (!player_) player_ = runtime_.FindComponent<PlayerController>();
  PlayerController* player = player_.Get();
  HeroController* hero = player ? player->hero() : nullptr;
  if (!player || !hero) {
    hands_.Stick(glm::vec2(0.0f));
    return;
  }
  if (book_.floorIndex() != floorIndex_) {
    floorIndex_ = book_.floorIndex();
    blockedRooms_.clear();
    // The fighting per room counts over the visits of a floor, town trips between them included.
    if (floorIndex_ >= 0 && floorIndex_ != fightFloor_) fightTime_.clear(), fightFloor_ = floorIndex_;
  }
  Decide(*player, *hero);
}

void AutoPlayer::Decide(PlayerController& player, HeroController& hero) {
  if (SpendStatPoints(player, hero)) return;
  if (outfit_.Step(frame_, hero)) {
    book_.Aim("the backpack");
    return;
  }
  if (shop_.Step(frame_)) {
    book_.Aim("a conversation, the trader's or the smith's screen");
    return;
  }
  // A screen over the play (the defeat screen, a dialog, the pause screen): the back key answers
  // it (the defeat screen takes it as its confirmation). A cutscene ends by itself.
  if (player.screenOpen() || !hero.alive()) {
    hands_.Stick(glm::vec2(0.0f));
    // Only over a screen: on the display itself the back key would pause.
    if (player.screenOpen() && frame_ >= nextEscape_) {
      hands_.Tap(Key::Escape);
      nextEscape_ = frame_ + 30;
    }
    book_.Aim("the screen over the play");
    return;
  }
  if (!player.playing()) return;
  Location* location = hero.location();
  auto* room = dynamic_cast<Room*>(location);
  NewArea(room ? room->id() : -1);
  roomTime_ += FRAME_TIME;
  if (location) {
    const bool town = dynamic_cast<Town*>(location) != nullptr;
    // Every arrival in the town (the first, a return, a resurrection) is a visit of its own.
    if (town && !inTown_) town_.Arrive(), homeSought_ = 0.0f;
    // A town that could not sell potions is not gone back to for them alone.
    if (!town && inTown_) leftTownWithPotions_ = player.display().quickSlotCounts[0] > 0;
    inTown_ = town;
  }
  if (walker_.Unsticking()) return;
  if (auto* town = dynamic_cast<Town*>(location)) {
    std::string target;
    town_.Play(frame_, player, hero, *town, target);
    book_.Aim(std::move(target));
  } else if (room) {
    if (!level_) level_ = runtime_.FindComponent<LevelController>();
    if (LevelController* level = level_.Get(); level && level->started()) PlayRoom(player, hero, *level, *room);
  }
}

void AutoPlayer::NewArea(int key) {
  if (key == roomKey_) return;
  roomKey_ = key;
  roomTime_ = 0.0f;
  walker_.NewArea();
  walkedPoints_ = 0;
  walkPoint_.reset();
  finalStarted_ = false;
}

bool AutoPlayer::SpendStatPoints(PlayerController& player, HeroController& hero) {
  // Looked up once per scene (a search of the scene is a fifth of a frame's cost).
  if (!statsScreen_ || runtime_.activeSceneName() != statsScene_) {
    statsScreen_ = runtime_.FindComponent<UIStatsPointsScreen>(true);
    statsScene_ = runtime_.activeSceneName();
  }
  UIStatsPointsScreen* screen = statsScreen_.Get();
  if (screen && screen->show()) {
    book_.Aim("the stat points");
    hands_.Stick(glm::vec2(0.0f));
    if (frame_ < nextUiClick_) return true;
    nextUiClick_ = frame_ + 12;
    // Health first, then strength, in turn: a fighter that lives longer and hits harder.
    static constexpr int ORDER[] = {2, 0};
    Node* button = nullptr;
    if (screen->availablePoints() > 0) {
      const int stat = ORDER[spentPoints_ % 2];
      if (stat < static_cast<int>(screen->statsParams.size())) {
        if (const UIStatsParam* param = screen->statsParams[static_cast<std::size_t>(stat)].Get(); param && param->addButton) {
          button = &param->addButton->node();
        }
      }
      ++spentPoints_;
    } else if (UIActionButton* apply = screen->applyButton.Get()) {
      button = &apply->node();
    }
    if (const std::optional<ScreenRect> rect = button ? ScreenRectOf(*button) : std::nullopt) {
      hands_.Click({rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f});
    } else {
      hands_.Tap(Key::Escape);  // the screen cannot be worked: closed again
    }
    return true;
  }
  // Points to spend, and a quiet moment: the stat-points screen.
  if (!player.display().statsPointsAvailable || !player.playing() || frame_ < nextStatsScreen_) return false;
  if (const auto* room = dynamic_cast<const Room*>(hero.location()); room && !room->GetCreatures().empty()) return false;
  hands_.Tap(Key::C);
  nextStatsScreen_ = frame_ + 600;
  nextUiClick_ = frame_ + 30;  // the screen's appearing
  return true;
}

bool AutoPlayer::Outfit(PlayerController& player, HeroController& hero, const Room& room) {
  if (frame_ < nextOutfit_) return false;
  nextOutfit_ = frame_ + OUTFIT_CHECK_EVERY;
  const bool scrollWorks = !room.scenario() || room.scenario()->isTeleportAvailable();
  const bool home = homeSought_ < HOME_SEEK_SECONDS && (WantsHome(player, hero) || (WakesAFight(room) && ShortForAFight(player)));
  if (frame_ >= nextScroll_ && scrollWorks && home &&
      outfit_.CarriesPortalScroll(hero)) {
    outfit_.Open(AutoPlayOutfit::Errand::ReadPortalScroll, frame_, hero);
    nextScroll_ = frame_ + SCROLL_AGAIN_AFTER;
    return true;
  }
  if (outfit_.HasBetterFind(hero)) {
    outfit_.Open(AutoPlayOutfit::Errand::Equip, frame_, hero);
    nextOutfit_ = frame_ + OUTFIT_AGAIN_AFTER;
    return true;
  }
  return false;
}

bool AutoPlayer::WantsHome(const PlayerController& player, HeroController& hero) const {
  const PlayerDisplayState& display = player.display();
  // Out of potions: home while the coins buy more (a small potion and the scroll back), else only
  // when hurt; not when the last visit could not sell any (the trip would end where it began).
  const int coins = hero.inventory().GetCoins();
  if (display.quickSlotCounts[0] == 0 && leftTownWithPotions_ && (hero.healthRate() < HOME_HEALTH || coins >= 60)) {
    return true;
  }
  if (display.quickSlotCounts[1] == 0 && hero.energyRate() < HOME_ENERGY && coins >= 20) return true;
  // Near broken gear sends the hero home only when the smith can be paid (else every visit would
  // end where it began).
  for (const ItemInfo& item : AutoPlayShop::Cells(hero.inventory())) {
    if (item.equipFlag == EquipFlag::Equipped && item.condition < NEAR_BROKEN && item.repairPrice <= coins) return true;
  }
  return false;
}

bool AutoPlayer::CanGoHome(HeroController& hero, LevelController& level, const Room& room, bool elsewhere) const {
  const bool scrollWorks = elsewhere || !room.scenario() || room.scenario()->isTeleportAvailable();
  if (outfit_.CarriesPortalScroll(hero) && scrollWorks) return true;
  const Data::Room* here = room.data();
  const Data::Level* floor = level.level();
  if (!here || !floor) return false;
  if (here->type == Data::Room::Type::Exit) return room.FindPortal(Destination::Town) != nullptr;
  const std::optional<FloorStep> step = FindFloorStep(*floor, here->id, blockedRooms_, [](const Data::Room& r) {
    return r.type == Data::Room::Type::Exit && r.visited;
  });
  return step && step->length <= EXIT_ROOM_DOORS;
}

bool AutoPlayer::ShortForAFight(const PlayerController& player) const {
  return player.display().quickSlotCounts[0] < FIGHT_POTIONS;
}

void AutoPlayer::PlayRoom(PlayerController& player, HeroController& hero, LevelController& level, Room& room) {
  const bool fighting = Fight(player, hero, room);
  if (fighting) return;
  if (room.GetCreatures().empty() && Outfit(player, hero, room)) return;
  if (!room.GetCreatures().empty() && Retreating(player, hero, room)) {
    book_.Aim("a room already seen, away from the creatures");
    if (Retreat(player, hero, level, room)) return;
  }
  // Home before the next fight when supplies ran out; a scroll is read by Outfit above when one
  // is carried, else a nearby exit room is the way.
  // A fight not to wake yet: only when there is a way home to fill up first, else it is fought.
  // The way home is sought for a while only: a way that does not take the hero (a portal that
  // does not answer) would else be walked to and from until the time runs out.
  const bool homeOpen = homeSought_ < HOME_SEEK_SECONDS;
  const bool shortForRoom = homeOpen && WakesAFight(room) && ShortForAFight(player) && CanGoHome(hero, level, room);
  const bool wantsHome = homeOpen && WantsHome(player, hero);
  if (wantsHome || shortForRoom) homeSought_ += FRAME_TIME;
  if ((wantsHome || shortForRoom) && !outfit_.CarriesPortalScroll(hero) && LeaveByExit(player, hero, level, room)) {
    return;
  }
  if (auto* final = dynamic_cast<FinalQuestScenario*>(room.scenario())) {
    if (PlayFinalRoom(player, hero, *final)) return;
  }
  // A puzzle room is worth a look, not a stay: its levers and finds only for a while.
  const bool puzzle = dynamic_cast<const QuestScenario*>(room.scenario()) != nullptr &&
                      dynamic_cast<const FinalQuestScenario*>(room.scenario()) == nullptr;
  const bool puzzleOver = puzzle && roomTime_ > QUEST_ROOM_SECONDS;
  // The nearest chest, item or lever not given up; nothing to pick up with a full backpack; no
  // boss lever pulled with too little to drink.
  const GameResources* resources = GameResources::Find(runtime_);
  const bool full = resources && !resources->data.dungeon().heroes.empty() &&
                    resources->data.dungeon().hero().inventory.isFull();
  const bool bossWaits = dynamic_cast<const BossRoomScenario*>(room.scenario()) && WakesAFight(room);
  InteractableElement* nearest = nullptr;
  float best = 1e9f;
  for (InteractableElement* element : room.GetElements()) {
    if (!Takes(*element) || walker_.GivenUp(PositionOf(*element)) || puzzleOver) continue;
    if (full && element->interactionType() == InteractionType::PickUp) continue;
    if (bossWaits && shortForRoom && element->interactionType() == InteractionType::Use) continue;
    const float distance = FlatDistance(PositionOf(*element), hero.position());
    if (distance < best) best = distance, nearest = element;
  }
  if (nearest) {
    Use(player, hero, *nearest, "an element of the room");
    return;
  }
  if (!(shortForRoom && !AnyLocked(room)) && !puzzleOver && WalkRoom(player, hero, room)) return;
  if (!Leave(player, hero, level, room)) {
    book_.Aim("nothing left to do on the floor");
    hands_.Stick(glm::vec2(0.0f));
  }
}

bool AutoPlayer::Fight(PlayerController& player, HeroController& hero, Room& room) {
  UnitController* nearest = nullptr;
  float best = 1e9f;
  int near = 0;
  glm::vec3 crowd(0.0f);
  const auto* final = dynamic_cast<const FinalQuestScenario*>(room.scenario());
  for (UnitController* creature : room.GetCreatures()) {
    if (!creature || !creature->alive()) continue;
    // The final boss stands inert until the start trigger wakes it.
    if (final && !finalStarted_ && creature == static_cast<const UnitController*>(final->bossCreature())) continue;
    const float distance = FlatDistance(creature->position(), hero.position());
    if (distance < CROWD_RANGE) ++near, crowd += creature->position();
    if (distance < best) best = distance, nearest = creature;
  }
  UseSupplies(player, hero, near + (nearest ? 1 : 0));
  if (!nearest || Retreating(player, hero, room)) return false;
  // A room that keeps sending creatures is not farmed: once its share of the floor's fighting is
  // spent (over all its visits) it is walked through while its doors are open. Any other room
  // after a long fight: only those in the way.
  const bool open = !AnyLocked(room);
  float& fought = fightTime_[room.id()];
  if (dynamic_cast<const UniversalRoomScenario*>(room.scenario()) && open && fought > RESPAWNING_FIGHT_SECONDS) {
    return false;
  }
  fought += FRAME_TIME;
  if (roomTime_ > LONG_FIGHT_SECONDS && best > hero.meleeAttackRange + 1.0f && open) return false;
  book_.Aim("the nearest creature");
  const PlayerDisplayState& display = player.display();
  if (display.skillAvailable && display.skillProgress >= 1.0f && best < SKILL_RANGE) {
    hands_.Tap(Key::Q);
    return true;
  }
  // Nothing left to drink and hemmed in: a step back, so that fewer strike at once.
  if (frame_ < stepAwayUntil_) return true;
  if (near >= CROWD && display.quickSlotCounts[0] == 0 && hero.healthRate() < STEP_AWAY_HEALTH &&
      frame_ >= stepAwayUntil_ + STEP_AWAY_EVERY) {
    walker_.StepAway(player, hero, crowd / static_cast<float>(near));
    stepAwayUntil_ = frame_ + STEP_AWAY_FRAMES;
    return true;
  }
  hands_.Stick(glm::vec2(0.0f));
  if (best < hero.meleeAttackRange && frame_ >= nextAttack_) {
    hands_.Tap(Key::Space);
    nextAttack_ = frame_ + ATTACK_EVERY;
  }
  // A click on the creature turns to it and attacks, or walks up to it.
  if (!walker_.ClickOn(player, nearest->position(), hero.position().y) &&
      !walker_.Pixel(player, nearest->position(), hero.position().y)) {
    walker_.WalkTo(player, hero, nearest->position());
  }
  return true;
}

bool AutoPlayer::Retreating(const PlayerController& player, HeroController& hero, const Room& room) const {
  // Only with a way home from the room next door and potions to buy there; else the fight goes on
  // (a death sends the hero home too, and going to and fro would hold the run).
  LevelController* level = level_.Get();
  return homeSought_ < HOME_SEEK_SECONDS && player.display().quickSlotCounts[0] == 0 && leftTownWithPotions_ &&
         hero.healthRate() < RETREAT_HEALTH &&
         !AnyLocked(room) && level && CanGoHome(hero, *level, room, true);
}

bool AutoPlayer::Retreat(PlayerController& player, HeroController& hero, LevelController& level, Room& room) {
  const Data::Level* floor = level.level();
  const Data::Room* here = room.data();
  if (!floor || !here) return false;
  // Back into a room already seen next door, away from the creatures: there the scroll can be
  // read, or the way home taken.
  const std::optional<FloorStep> step = FindFloorStep(*floor, here->id, blockedRooms_, [&](const Data::Room& r) {
    return r.visited && r.id != here->id && r.type != Data::Room::Type::Boss;
  });
  if (!step) return false;
  return TakeDoorToward(player, hero, room, step->targetRoom, step->direction);
}

bool AutoPlayer::UseSupplies(PlayerController& player, HeroController& hero, int near) {
  if (frame_ < nextSupply_) return false;
  const PlayerDisplayState& display = player.display();
  const float drinkBelow = near >= CROWD ? DRINK_HEALTH_CROWD : DRINK_HEALTH;
  const bool fighting = near > 0;
  if (hero.healthRate() < drinkBelow && display.quickSlotCounts[0] > 0) {
    hands_.Tap(Key::Digit1);
  } else if (hero.energyRate() < (fighting ? EAT_ENERGY_FIGHTING : EAT_ENERGY) && display.quickSlotCounts[1] > 0) {
    hands_.Tap(Key::Digit2);
  } else {
    return false;
  }
  nextSupply_ = frame_ + SUPPLY_EVERY;
  return true;
}

bool AutoPlayer::PlayFinalRoom(PlayerController& player, HeroController& hero, FinalQuestScenario& final) {
  const FinalQuestController* quest = final.questController();
  if (!quest) return false;
  const CreatureController* boss = final.bossCreature();
  const bool bossAlive = boss && boss->alive();
  const ScenarioTrigger* start = quest->startTrigger.Get();
  if (start && start->isTriggered()) finalStarted_ = true;
  if (bossAlive && !finalStarted_ && start) {
    // The boss wakes when the hero steps onto the start.
    if (FlatDistance(start->node().position(), hero.position()) < 0.6f) finalStarted_ = true;
    book_.Aim("the final room's start");
    walker_.WalkTo(player, hero, start->node().position());
    return true;
  }
  if (bossAlive || final.ending()) {
    hands_.Stick(glm::vec2(0.0f));
    return !bossAlive;  // the fight is Fight's; the end comes by itself
  }
  if (const ScenarioTrigger* end = quest->endTrigger.Get()) {
    book_.Aim("the final room's end");
    walker_.WalkTo(player, hero, end->node().position());
    return true;
  }
  return false;
}

bool AutoPlayer::Use(PlayerController& player, HeroController& hero, InteractableElement& element, std::string what) {
  book_.Aim(std::move(what));
  return walker_.Use(player, hero, element);
}

bool AutoPlayer::WalkRoom(PlayerController& player, HeroController& hero, Room& room) {
  const RoomScenario* scenario = room.scenario();
  const bool locked = AnyLocked(room);
  // A scenario that waits for the hero to come somewhere (a trigger, a trap) or doors shut by it.
  const bool waiting = scenario && !scenario->completed();
  if (!locked && (!waiting || walkedPoints_ >= ROOM_POINTS)) return false;
  const std::vector<glm::vec3> points = room.GetSpawnPoints();
  if (points.empty()) return false;
  // A waves room's rune shows on the floor: it is walked onto first.
  if (const auto* waves = dynamic_cast<const WavesRoomScenario*>(scenario); waves && !locked && walkedPoints_ == 0) {
    if (const ScenarioTrigger* rune = waves->trigger(); rune && rune->isInitiated() && !rune->isTriggered()) {
      if (FlatDistance(rune->node().position(), hero.position()) > 0.5f && roomTime_ < POINT_SECONDS * 2.0f) {
        book_.Aim("the rune of a waves room");
        walker_.WalkTo(player, hero, rune->node().position());
        return true;
      }
    }
  }
  if (!walkPoint_ || walkPointTime_ > POINT_SECONDS || FlatDistance(*walkPoint_, hero.position()) < 1.2f) {
    // First the point nearest the room's centre (where a waves room keeps its trigger), then others
    // spread over the room.
    std::size_t index = (static_cast<std::size_t>(walkedPoints_) * 7 + 3) % points.size();
    if (walkedPoints_ == 0) {
      for (std::size_t i = 0; i < points.size(); ++i) {
        if (FlatDistance(points[i], room.node().position()) < FlatDistance(points[index], room.node().position())) {
          index = i;
        }
      }
    }
    walkPoint_ = points[index];
    walkPointTime_ = 0.0f;
    ++walkedPoints_;
  }
  walkPointTime_ += FRAME_TIME;
  book_.Aim(locked ? "a point of a room whose doors are shut" : "a point of a room whose scenario waits");
  walker_.WalkTo(player, hero, *walkPoint_);
  return true;
}

bool AutoPlayer::Leave(PlayerController& player, HeroController& hero, LevelController& level, Room& room) {
  const Data::Level* floor = level.level();
  const Data::Room* here = room.data();
  if (!floor || !here) return false;
  const GameResources* resources = GameResources::Find(runtime_);
  const int floors = resources ? static_cast<int>(resources->data.dungeon().levels.size()) : 15;
  const bool lastFloor = level.floorIndex() >= floors - 1;
  // On the last floor the final room ends the game: it is the goal once it is known.
  const Data::Room::Type goal = lastFloor ? Data::Room::Type::Special : Data::Room::Type::Boss;
  if (here->type == goal) {
    const RoomScenario* scenario = room.scenario();
    if (!lastFloor && (!scenario || scenario->completed())) {
      if (Portal* down = room.FindPortal(Destination::Down); down && down->interactable()) {
        return Use(player, hero, *down, "the way down");
      }
    }
    if (lastFloor) {
      book_.Aim("the final room's end");
      return false;
    }
  }
  std::optional<FloorStep> step = FindFloorStep(*floor, here->id, blockedRooms_, [&](const Data::Room& r) {
    return !r.visited && !blockedRooms_.contains(r.id);
  });
  if (!step) step = FindFloorStep(*floor, here->id, {}, [&](const Data::Room& r) { return r.type == goal; });
  if (!step) return false;
  return TakeDoorToward(player, hero, room, step->targetRoom, step->direction);
}

bool AutoPlayer::LeaveByExit(PlayerController& player, HeroController& hero, LevelController& level, Room& room) {
  const Data::Room* here = room.data();
  const Data::Level* floor = level.level();
  if (!here || !floor) return false;
  if (here->type == Data::Room::Type::Exit) {
    Portal* home = room.FindPortal(Destination::Town);
    if (!home || !home->interactable() || walker_.GivenUp(PositionOf(*home))) return false;
    return Use(player, hero, *home, "the exit room's portal home");
  }
  // An exit room seen on the map, a few doors away.
  const std::optional<FloorStep> step = FindFloorStep(*floor, here->id, blockedRooms_, [](const Data::Room& r) {
    return r.type == Data::Room::Type::Exit && r.visited;
  });
  if (!step || step->length > EXIT_ROOM_DOORS) return false;
  return TakeDoorToward(player, hero, room, step->targetRoom, step->direction);
}

bool AutoPlayer::TakeDoorToward(PlayerController& player, HeroController& hero, Room& room, int targetRoom,
                                Direction direction) {
  Door* door = room.FindDoor(direction);
  if (!door) {
    blockedRooms_.insert(targetRoom);
    return true;
  }
  if (door->opened()) return true;  // the next room is on its way
  if (!Use(player, hero, *door, "the door toward room " + std::to_string(targetRoom))) blockedRooms_.insert(targetRoom);
  return true;
}

}  // namespace lf
