#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "autoplay/AutoPlayGear.h"
#include "autoplay/FloorRoute.h"
#include "core/save/GameResources.h"
#include "game/player/PlayerController.h"
#include "hero/controller/HeroController.h"
#include "level/controller/LevelController.h"
#include "level/elements/Door.h"
#include "level/elements/Portal.h"
#include "level/rooms/Room.h"
#include "platform/input/Key.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiEventSystem.h"
#include "presentation/camera/FollowingCamera.h"
#include "scenarios/base/RoomScenario.h"
#include "town/RestingSpot.h"
#include "town/Town.h"
#include "trade/RepairController.h"
#include "trade/TraderController.h"
#include "town/TownDungeonEntrance.h"
#include "town/TownDungeonPortal.h"
#include "ui/framework/UIActionButton.h"
#include "ui/inventory/UIStatsParam.h"
#include "ui/inventory/UIStatsPointsScreen.h"
#include "platform/ui/UiRect.h"
#include "units/combat/UnitController.h"

namespace lf {
namespace {

constexpr int CLICK_EVERY = 15;        // frames between clicks while walking or fighting
constexpr int ATTACK_EVERY = 6;        // frames between attack presses in reach
constexpr float GIVE_UP_SECONDS = 25.0f;  // an element not used by then is left alone
constexpr float STUCK_SECONDS = 1.5f;
constexpr float STUCK_DISTANCE = 0.25f;
constexpr float UNSTICK_SECONDS = 0.6f;
constexpr float POINT_SECONDS = 6.0f;  // the longest walk to one of a room's points
constexpr int ROOM_POINTS = 3;         // points walked in a room whose scenario waits, doors open
constexpr float SKILL_RANGE = 5.0f;
constexpr float LONG_FIGHT_SECONDS = 90.0f;
constexpr float LOW_HEALTH = 0.4f;
constexpr float LOW_ENERGY = 0.25f;
constexpr float REST_HEALTH = 0.9f;        // in the town, below this the hero rests first
constexpr float REST_ENERGY = 0.5f;
constexpr float VISIT_STEP_SECONDS = 45.0f;  // an errand of the town visit not done by then is dropped
constexpr int OUTFIT_CHECK_EVERY = 300;      // frames between looks into the backpack in the dungeon
constexpr int OUTFIT_AGAIN_AFTER = 1800;     // frames after an equip errand before the next
constexpr int SCROLL_AGAIN_AFTER = 3600;     // frames after a portal scroll errand before the next
constexpr float HOME_HEALTH = 0.5f;          // without potions, below this the hero heads home
constexpr float HOME_ENERGY = 0.2f;          // without food
// The part of the screen the scripted mouse clicks in: the on-screen controls lie at the edges.
constexpr float SAFE_LEFT = 0.14f, SAFE_RIGHT = 0.86f, SAFE_TOP = 0.14f, SAFE_BOTTOM = 0.80f;

glm::vec3 PositionOf(const InteractableElement& element) {
  const auto* component = dynamic_cast<const Component*>(&element);
  return component ? component->node().position() : glm::vec3(0.0f);
}

std::pair<int, int> KeyOf(const glm::vec3& position) {
  return {static_cast<int>(std::lround(position.x * 10.0f)), static_cast<int>(std::lround(position.z * 10.0f))};
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
  a.y = b.y = 0.0f;
  return glm::length(a - b);
}

bool Takes(const InteractableElement& element) {
  if (dynamic_cast<const Door*>(&element) || dynamic_cast<const Portal*>(&element)) return false;
  const InteractionType type = element.interactionType();
  return element.interactable() &&
         (type == InteractionType::Search || type == InteractionType::PickUp || type == InteractionType::Use);
}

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

AutoPlayer::AutoPlayer(Runtime& runtime, AutoPlayHands& hands, AutoPlayOptions options)
    : runtime_(runtime),
      hands_(hands),
      options_(options),
      random_(static_cast<std::uint32_t>(options.seed)),
      menu_(runtime, hands, options.seed),
      shop_(runtime, hands, report_),
      outfit_(runtime, hands, report_) {
  report_.seed = options.seed;
  // A stored game at the start is continued by the scene drivers.
  report_.continued = !runtime.store().GetString(GameResources::DATA_KEY).empty();
}

void AutoPlayer::Finish(AutoPlayOutcome outcome, std::string detail) {
  if (finished()) return;
  report_.outcome = outcome;
  report_.detail = std::move(detail);
  if (outcome != AutoPlayOutcome::Softlock) return;
  AutoPlaySoftlock lock;
  lock.scene = runtime_.activeSceneName();
  lock.floor = floorIndex_ >= 0 ? floorIndex_ + 1 : 0;
  lock.target = target_;
  PlayerController* player = player_.Get();
  if (HeroController* hero = player ? player->hero() : nullptr) {
    lock.position = hero->position();
    if (auto* room = dynamic_cast<Room*>(hero->location())) {
      lock.roomId = room->id();
      lock.roomType = room->data() ? static_cast<int>(room->data()->type) : -1;
      lock.scenarioCompleted = room->scenario() && room->scenario()->completed();
      lock.creatures = static_cast<int>(room->GetCreatures().size());
      for (const Door* door : room->GetDoors()) lock.lockedDoors += door->locked();
    }
  }
  report_.softlock = lock;
}

void AutoPlayer::Step(long frame, double wallSeconds) {
  frame_ = frame;
  hands_.BeginFrame(frame);
  if (frame > 0) {
    gameTime_ += FRAME_TIME;
    Observe(wallSeconds);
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
  Decide(*player, *hero);
}

void AutoPlayer::Decide(PlayerController& player, HeroController& hero) {
  if (SpendStatPoints(player, hero)) return;
  if (outfit_.Step(frame_, hero)) {
    target_ = "the backpack";
    return;
  }
  if (shop_.Step(frame_)) {
    target_ = "a conversation, the trader's or the smith's screen";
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
    target_ = "the screen over the play";
    return;
  }
  if (!player.playing()) return;
  Location* location = hero.location();
  const int key = dynamic_cast<Room*>(location) ? dynamic_cast<Room*>(location)->id() : -1;
  if (key != roomKey_) {
    roomKey_ = key;
    roomTime_ = 0.0f;
    givenUp_.clear();
    walkedPoints_ = 0;
    walkPoint_.reset();
    elementTime_ = 0.0f;
  }
  roomTime_ += FRAME_TIME;
  if (location) {
    const bool town = dynamic_cast<Town*>(location) != nullptr;
    if (town && !inTown_) {
      // Every arrival in the town (the first, a return, a resurrection) is a visit of its own.
      ++report_.townVisits;
      shop_.NewVisit();
      visitStep_ = VisitStep::Rest;
      visitStepTime_ = 0.0f;
    }
    inTown_ = town;
  }
  if (unstickTime_ > 0.0f) {
    Unstick(hero);
    return;
  }
  if (auto* town = dynamic_cast<Town*>(location)) {
    PlayTown(player, hero, *town);
  } else if (auto* room = dynamic_cast<Room*>(location)) {
    if (!level_) level_ = runtime_.FindComponent<LevelController>();
    if (LevelController* level = level_.Get(); level && level->started()) {
      PlayRoom(player, hero, *level, *room);
    }
  }
}

bool AutoPlayer::SpendStatPoints(PlayerController& player, HeroController& hero) {
  // Looked up once per scene (a search of the scene is a fifth of a frame's cost).
  if (!statsScreen_ || runtime_.activeSceneName() != statsScene_) {
    statsScreen_ = runtime_.FindComponent<UIStatsPointsScreen>(true);
    statsScene_ = runtime_.activeSceneName();
  }
  UIStatsPointsScreen* screen = statsScreen_.Get();
  if (screen && screen->show()) {
    target_ = "the stat points";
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

void AutoPlayer::PlayTown(PlayerController& player, HeroController& hero, Town& town) {
  UseSupplies(player, hero, false);
  if (Visit(player, hero, town)) return;
  // Back into the dungeon: the armed return portal, else the deepest entrance the hero has reached.
  if (TownDungeonPortal* portal = town.dungeonPortal(); portal && portal->interactable() &&
                                                       !givenUp_.contains(KeyOf(portal->node().position()))) {
    Use(player, hero, *portal, "the town's return portal");
    return;
  }
  const GameResources* resources = GameResources::Find(runtime_);
  const int deepest = resources && !resources->data.dungeon().heroes.empty()
                          ? resources->data.dungeon().hero().progress.maxDungeonLevel
                          : 0;
  TownDungeonEntrance* best = nullptr;
  for (TownDungeonEntrance* entrance : town.entrances()) {
    if (!entrance->interactable() || entrance->level > deepest ||
        givenUp_.contains(KeyOf(entrance->node().position()))) {
      continue;
    }
    if (!best || entrance->level > best->level) best = entrance;
  }
  if (best) {
    Use(player, hero, *best, "the dungeon entrance to floor " + std::to_string(best->level + 1));
  } else {
    target_ = "a dungeon entrance (none open)";
    hands_.Stick(glm::vec2(0.0f));
  }
}

bool AutoPlayer::Visit(PlayerController& player, HeroController& hero, Town& town) {
  // Each errand has its time; one that cannot be done (nobody to reach, nothing to pay with) is
  // dropped so the visit always ends.
  const auto next = [this](VisitStep step) {
    visitStep_ = step;
    visitStepTime_ = 0.0f;
  };
  if ((visitStepTime_ += FRAME_TIME) > VISIT_STEP_SECONDS && visitStep_ != VisitStep::Done) {
    next(static_cast<VisitStep>(static_cast<int>(visitStep_) + 1));
  }
  switch (visitStep_) {
    case VisitStep::Rest: {
      const bool hurt = hero.healthRate() < REST_HEALTH || hero.energyRate() < REST_ENERGY;
      RestingSpot* spot = hurt ? NearestElement<RestingSpot>(town, hero) : nullptr;
      if (!spot) {
        report_.rests += restSought_ && !hurt;
        restSought_ = false;
        next(VisitStep::Outfit);
        return true;
      }
      restSought_ = true;
      Use(player, hero, *spot, "a resting spot");
      return true;
    }
    case VisitStep::Outfit:
      if (outfit_.HasBetterFind(hero)) outfit_.Open(AutoPlayOutfit::Errand::Equip, frame_);
      next(VisitStep::Trade);
      return true;
    case VisitStep::Trade: {
      // Between the talk and the trade screen the trader takes nobody: the hero waits.
      TraderController* trader = shop_.traded() ? nullptr : NearestElement<TraderController>(town, hero, true);
      if (!trader) {
        next(VisitStep::Repair);
      } else if (trader->interactable()) {
        Use(player, hero, *trader, "the trader");
      } else {
        hands_.Stick(glm::vec2(0.0f));
      }
      return true;
    }
    case VisitStep::Repair: {
      bool worn = false;
      for (const ItemInfo& item : AutoPlayShop::Cells(hero.inventory())) {
        worn |= item.equipFlag == EquipFlag::Equipped && item.condition < REPAIR_BELOW && item.repairPrice > 0 &&
                item.repairPrice <= hero.inventory().GetCoins();
      }
      RepairController* smith = worn && !shop_.repaired() ? NearestElement<RepairController>(town, hero, true) : nullptr;
      if (!smith) {
        next(VisitStep::Done);
      } else if (smith->interactable()) {
        Use(player, hero, *smith, "the smith");
      } else {
        hands_.Stick(glm::vec2(0.0f));
      }
      return true;
    }
    case VisitStep::Done:
      break;
  }
  return false;
}

bool AutoPlayer::Outfit(PlayerController& player, HeroController& hero) {
  if (frame_ < nextOutfit_) return false;
  nextOutfit_ = frame_ + OUTFIT_CHECK_EVERY;
  if (frame_ >= nextScroll_ && WantsHome(player, hero) && outfit_.CarriesPortalScroll(hero)) {
    outfit_.Open(AutoPlayOutfit::Errand::ReadPortalScroll, frame_);
    nextScroll_ = frame_ + SCROLL_AGAIN_AFTER;
    return true;
  }
  if (outfit_.HasBetterFind(hero)) {
    outfit_.Open(AutoPlayOutfit::Errand::Equip, frame_);
    nextOutfit_ = frame_ + OUTFIT_AGAIN_AFTER;
    return true;
  }
  return false;
}

bool AutoPlayer::WantsHome(PlayerController& player, HeroController& hero) const {
  const PlayerDisplayState& display = player.display();
  if (display.quickSlotCounts[0] == 0 && hero.healthRate() < HOME_HEALTH) return true;
  if (display.quickSlotCounts[1] == 0 && hero.energyRate() < HOME_ENERGY) return true;
  for (const ItemInfo& item : AutoPlayShop::Cells(hero.inventory())) {
    if (item.equipFlag == EquipFlag::Equipped && item.condition < NEAR_BROKEN) return true;
  }
  return false;
}

void AutoPlayer::PlayRoom(PlayerController& player, HeroController& hero, LevelController& level, Room& room) {
  const bool fighting = Fight(player, hero, room);
  UseSupplies(player, hero, fighting);
  if (fighting) return;
  if (room.GetCreatures().empty() && Outfit(player, hero)) return;
  // The nearest chest, item or lever not given up; nothing to pick up with a full backpack.
  const GameResources* resources = GameResources::Find(runtime_);
  const bool full = resources && !resources->data.dungeon().heroes.empty() &&
                    resources->data.dungeon().hero().inventory.isFull();
  InteractableElement* nearest = nullptr;
  float best = 1e9f;
  for (InteractableElement* element : room.GetElements()) {
    if (!Takes(*element) || givenUp_.contains(KeyOf(PositionOf(*element)))) continue;
    if (full && element->interactionType() == InteractionType::PickUp) continue;
    const float distance = FlatDistance(PositionOf(*element), hero.position());
    if (distance < best) best = distance, nearest = element;
  }
  if (nearest) {
    Use(player, hero, *nearest, "an element of the room");
    return;
  }
  if (WalkRoom(player, hero, room)) return;
  if (!Leave(player, hero, level, room)) {
    target_ = "nothing left to do on the floor";
    hands_.Stick(glm::vec2(0.0f));
  }
}

bool AutoPlayer::Fight(PlayerController& player, HeroController& hero, Room& room) {
  UnitController* nearest = nullptr;
  float best = 1e9f;
  for (UnitController* creature : room.GetCreatures()) {
    if (!creature || !creature->alive()) continue;
    const float distance = FlatDistance(creature->position(), hero.position());
    if (distance < best) best = distance, nearest = creature;
  }
  if (!nearest) return false;
  // A room that keeps sending creatures: after a while only those in the way are fought, once the
  // doors are open.
  if (roomTime_ > LONG_FIGHT_SECONDS && best > hero.meleeAttackRange + 1.0f) {
    bool locked = false;
    for (const Door* door : room.GetDoors()) locked |= door->locked();
    if (!locked) return false;
  }
  target_ = "the nearest creature";
  const PlayerDisplayState& display = player.display();
  if (display.skillAvailable && display.skillProgress >= 1.0f && best < SKILL_RANGE) {
    hands_.Tap(Key::Q);
    return true;
  }
  if (best < hero.meleeAttackRange && frame_ >= nextAttack_) {
    hands_.Tap(Key::Space);
    nextAttack_ = frame_ + ATTACK_EVERY;
  }
  if (frame_ < nextClick_) return true;
  // A click on the creature turns to it and attacks, or walks up to it.
  if (const std::optional<glm::vec2> pixel = Pixel(player, nearest->position(), hero.position().y)) {
    hands_.Stick(glm::vec2(0.0f));
    hands_.Click(*pixel);
    nextClick_ = frame_ + CLICK_EVERY;
  } else {
    WalkTo(player, hero, nearest->position());
  }
  return true;
}

bool AutoPlayer::UseSupplies(PlayerController& player, HeroController& hero, bool fighting) {
  if (frame_ < nextSupply_) return false;
  const PlayerDisplayState& display = player.display();
  if (hero.healthRate() < LOW_HEALTH && display.quickSlotCounts[0] > 0) {
    hands_.Tap(Key::Digit1);
  } else if (hero.energyRate() < LOW_ENERGY && display.quickSlotCounts[1] > 0 && !fighting) {
    hands_.Tap(Key::Digit2);
  } else {
    return false;
  }
  nextSupply_ = frame_ + 60;
  return true;
}

bool AutoPlayer::Use(PlayerController& player, HeroController& hero, InteractableElement& element,
                     const std::string& what) {
  const glm::vec3 position = PositionOf(element);
  const std::pair<int, int> key = KeyOf(position);
  if (key != elementKey_) {
    elementKey_ = key;
    elementTime_ = 0.0f;
  }
  elementTime_ += FRAME_TIME;
  target_ = what;
  if (elementTime_ > GIVE_UP_SECONDS) {
    givenUp_.insert(key);
    elementTime_ = 0.0f;
    return false;
  }
  if (hero.interactableElement() == &element) {
    hands_.Stick(glm::vec2(0.0f));
    if (frame_ >= nextUse_) {
      hands_.Tap(Key::E);
      nextUse_ = frame_ + 20;
    }
    return true;
  }
  WalkTo(player, hero, position);
  return true;
}

bool AutoPlayer::WalkRoom(PlayerController& player, HeroController& hero, Room& room) {
  const RoomScenario* scenario = room.scenario();
  bool locked = false;
  for (const Door* door : room.GetDoors()) locked |= door->locked();
  // A scenario that waits for the hero to come somewhere (a trigger, a trap) or doors shut by it.
  const bool waiting = scenario && !scenario->completed();
  if (!locked && (!waiting || walkedPoints_ >= ROOM_POINTS)) return false;
  const std::vector<glm::vec3> points = room.GetSpawnPoints();
  if (points.empty()) return false;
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
  target_ = locked ? "a point of a room whose doors are shut" : "a point of a room whose scenario waits";
  WalkTo(player, hero, *walkPoint_);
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
      target_ = "the final room's end";
      return false;
    }
  }
  std::optional<FloorStep> step = FindFloorStep(*floor, here->id, blockedRooms_, [&](const Data::Room& r) {
    return !r.visited && !blockedRooms_.contains(r.id);
  });
  if (!step) step = FindFloorStep(*floor, here->id, {}, [&](const Data::Room& r) { return r.type == goal; });
  if (!step) return false;
  Door* door = room.FindDoor(step->direction);
  if (!door) {
    blockedRooms_.insert(step->targetRoom);
    return true;
  }
  if (door->opened()) return true;  // the next room is on its way
  if (!Use(player, hero, *door, "the door toward room " + std::to_string(step->targetRoom))) {
    blockedRooms_.insert(step->targetRoom);
  }
  return true;
}

void AutoPlayer::WalkTo(PlayerController& player, HeroController& hero, const glm::vec3& point) {
  // Stuck: nothing moved for a while though the hero walks.
  if (FlatDistance(stuckFrom_, hero.position()) > STUCK_DISTANCE) {
    stuckFrom_ = hero.position();
    stuckTime_ = 0.0f;
  } else if ((stuckTime_ += FRAME_TIME) > STUCK_SECONDS) {
    stuckTime_ = 0.0f;
    unstickTime_ = UNSTICK_SECONDS;
    Unstick(hero);
    return;
  }
  hands_.Stick(glm::vec2(0.0f));
  if (frame_ < nextClick_) return;
  std::vector<glm::vec3> corners{point};
  if (const NavigationScene* navigation = runtime_.Service<NavigationScene>(); navigation && navigation->navMesh()) {
    if (std::optional<NavPath> path = navigation->navMesh()->CalculatePath(hero.position(), point);
        path && !path->corners.empty()) {
      corners = path->corners;
    }
  }
  // The farthest corner shown on the screen's free part; else a point on the way to the nearest.
  for (auto corner = corners.rbegin(); corner != corners.rend(); ++corner) {
    if (FlatDistance(*corner, hero.position()) < 0.3f) continue;
    if (const std::optional<glm::vec2> pixel = Pixel(player, *corner, hero.position().y)) {
      hands_.Click(*pixel);
      nextClick_ = frame_ + CLICK_EVERY;
      return;
    }
  }
  // The first corner away from the hero is off screen: a point on the way to it.
  glm::vec3 first = corners.back();
  for (const glm::vec3& corner : corners) {
    if (FlatDistance(corner, hero.position()) >= 0.3f) {
      first = corner;
      break;
    }
  }
  for (float share = 0.9f; share > 0.02f; share *= 0.75f) {
    const glm::vec3 nearer = hero.position() + (first - hero.position()) * share;
    if (const std::optional<glm::vec2> pixel = Pixel(player, nearer, hero.position().y)) {
      hands_.Click(*pixel);
      nextClick_ = frame_ + CLICK_EVERY;
      return;
    }
  }
}

void AutoPlayer::Unstick(HeroController& /*hero*/) {
  static constexpr float TAU = 6.2831853f;
  if (unstickTime_ >= UNSTICK_SECONDS) {
    const float angle = std::uniform_real_distribution<float>(0.0f, TAU)(random_);
    hands_.Stick(glm::vec2(std::cos(angle), std::sin(angle)));
  }
  unstickTime_ -= FRAME_TIME;
  if (unstickTime_ <= 0.0f) {
    unstickTime_ = 0.0f;
    hands_.Stick(glm::vec2(0.0f));
  }
}

std::optional<glm::vec2> AutoPlayer::Pixel(const PlayerController& player, glm::vec3 point, float height) const {
  const FollowingCamera* rig = player.followingCamera.Get();
  const Node* cameraNode = rig ? rig->gameCamera.Get() : nullptr;
  const CameraComponent* camera = cameraNode ? cameraNode->GetComponent<CameraComponent>() : nullptr;
  const RenderScene* render = runtime_.Service<RenderScene>();
  if (!camera || !render) return std::nullopt;
  const glm::ivec2 size = render->screenSize();
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  Camera view = camera->camera;
  view.position = cameraNode->position();
  view.rotation = cameraNode->rotation();
  point.y = height;
  const std::optional<glm::vec3> screen = view.WorldToScreen(point, size);
  if (!screen) return std::nullopt;
  const glm::vec2 pixel(screen->x, screen->y);
  const glm::vec2 extent(size);
  if (pixel.x < SAFE_LEFT * extent.x || pixel.x > SAFE_RIGHT * extent.x || pixel.y < SAFE_TOP * extent.y ||
      pixel.y > SAFE_BOTTOM * extent.y) {
    return std::nullopt;
  }
  if (const UiEventSystem* events = runtime_.Service<UiEventSystem>(); events && events->Raycast(pixel)) {
    return std::nullopt;  // the interface would take the click
  }
  return pixel;
}

void AutoPlayer::Observe(double wallSeconds) {
  const GameResources* resources = GameResources::Find(runtime_);
  PlayerController* player = player_.Get();
  HeroController* hero = player ? player->hero() : nullptr;
  // Before a game is started (the menu) the dungeon holds no hero yet.
  if (resources && !resources->data.dungeon().heroes.empty()) {
    const Data::Dungeon& dungeon = resources->data.dungeon();
    report_.kills = dungeon.statistic.kills;
    report_.chests = dungeon.statistic.chests;
    report_.rooms = dungeon.statistic.rooms;
    report_.playSeconds = dungeon.time;
    const int floor = dungeon.hero().location.level;
    if (floor != floorIndex_ && (floor < 0 || runtime_.activeSceneName() == "Level")) EnterFloor(floor, wallSeconds);
  }
  if (hero) {
    report_.heroLevel = hero->stats().level();
    if (heroWasAlive_ && !hero->alive()) ++report_.deaths;
    heroWasAlive_ = hero->alive();
  }
  report_.wallSeconds = wallSeconds;
  report_.frames = frame_;
  if (floorLine_ < report_.floors.size() && floorIndex_ >= 0) {
    report_.floors[floorLine_].playSeconds = gameTime_ - floorPlay_;
    report_.floors[floorLine_].wallSeconds = wallSeconds - floorWall_;
  }
  const std::string progress = ProgressSignature(player);
  if (progress != progress_) {
    progress_ = progress;
    lastProgress_ = gameTime_;
  }
  Check();
}

void AutoPlayer::EnterFloor(int floorIndex, double wallSeconds) {
  floorIndex_ = floorIndex;
  blockedRooms_.clear();
  if (floorIndex < 0) return;
  report_.deepestFloor = std::max(report_.deepestFloor, floorIndex + 1);
  PlayerController* player = player_.Get();
  HeroController* hero = player ? player->hero() : nullptr;
  floorPlay_ = gameTime_;
  floorWall_ = wallSeconds;
  // A floor entered again (after a death, from the town) goes on counting in its own line.
  for (std::size_t i = 0; i < report_.floors.size(); ++i) {
    if (report_.floors[i].floor != floorIndex + 1) continue;
    floorLine_ = i;
    floorPlay_ -= report_.floors[i].playSeconds;
    floorWall_ -= report_.floors[i].wallSeconds;
    return;
  }
  AutoPlayFloor floor;
  floor.floor = floorIndex + 1;
  floor.heroLevel = hero ? hero->stats().level() : report_.heroLevel;
  floorLine_ = report_.floors.size();
  report_.floors.push_back(floor);
}

std::string AutoPlayer::ProgressSignature(PlayerController* player) {
  std::string signature = runtime_.activeSceneName();
  const GameResources* resources = GameResources::Find(runtime_);
  if (resources && !resources->data.dungeon().heroes.empty()) {
    const Data::Dungeon& dungeon = resources->data.dungeon();
    const Data::Hero& hero = dungeon.hero();
    int items = 0;
    for (const auto& cell : hero.inventory.items) items += !Data::Inventory::IsFree(cell);
    signature += ':' + std::to_string(hero.location.level) + ':' + std::to_string(hero.location.id) + ':' +
                 std::to_string(dungeon.statistic.rooms) + ':' + std::to_string(dungeon.statistic.kills) + ':' +
                 std::to_string(dungeon.statistic.chests) + ':' + std::to_string(hero.money) + ':' +
                 std::to_string(hero.exp) + ':' + std::to_string(items);
  }
  HeroController* hero = player ? player->hero() : nullptr;
  if (hero) {
    signature += ':' + std::to_string(std::lround(hero->injury() * 1000.0f));
    if (auto* room = dynamic_cast<Room*>(hero->location())) {
      float injuries = 0.0f;
      for (const UnitController* creature : room->GetCreatures()) injuries += creature->injury();
      signature += ':' + std::to_string(room->GetCreatures().size()) + ':' + std::to_string(std::lround(injuries * 1000.0f));
    }
  }
  return signature;
}

void AutoPlayer::Check() {
  const GameResources* resources = GameResources::Find(runtime_);
  const bool completed = runtime_.activeSceneName() == "Credits" ||
                         (resources && resources->data.dungeon().stage == Data::Dungeon::Stage::Completed);
  if (completed) {
    Finish(AutoPlayOutcome::Completed, "the final screen");
  } else if (options_.untilFloor > 0 && floorIndex_ >= options_.untilFloor) {
    Finish(AutoPlayOutcome::Completed, "floor " + std::to_string(options_.untilFloor) + " done");
  } else if (report_.deaths > options_.maxDeaths) {
    Finish(AutoPlayOutcome::GaveUp, std::to_string(report_.deaths) + " deaths");
  } else if (gameTime_ - lastProgress_ > options_.softlockSeconds) {
    Finish(AutoPlayOutcome::Softlock, "no progress for " + std::to_string(static_cast<int>(options_.softlockSeconds)) +
                                          " s while after " + target_);
  } else if (gameTime_ > options_.timeLimitSeconds) {
    Finish(AutoPlayOutcome::TimeLimit, "game time over " + std::to_string(static_cast<int>(options_.timeLimitSeconds)) + " s");
  }
}

}  // namespace lf
