/*
 * Runs an endless fight in a single room, driven by countdown timers. Start settles the creature
 * rotation and hero level first, because the hero's record and gear follow from the level, then
 * builds the room, and only then lets in the hero and the creatures. Death handlers do no
 * spawning: they count and set a timer, and Update brings in the replacement once that timer runs
 * out. SpawnCreature takes kinds in turn from the rotation and may queue itself again through the
 * same timers. LateUpdate places the camera after the frame's movement, and Report logs the
 * running counts.
 */
#include "dev/arena/CreatureArena.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "creatures/controller/CreatureController.h"
#include "dev/arena/ArenaActionDriver.h"
#include "creatures/controller/CreatureSpawn.h"
#include "creatures/controller/EnemyConfig.h"
#include "dev/arena/ArenaHeroFighter.h"
#include "hero/controller/HeroComponents.h"
#include "hero/controller/HeroController.h"
#include "hero/stats/HeroProgressSystem.h"
#include "items/catalogue/ItemsResources.h"
#include "level/rooms/Room.h"
#include "level/roomtemplates/RoomTemplateBuilder.h"
#include "loot/world/WorldItems.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"

namespace lf {
namespace {

constexpr const char* CREATURE_TEMPLATE_PREFIX = "Creature";
constexpr const char* TEMPLATES = "templates/";
constexpr float MIN_SPAWN_DISTANCE = 4.0f;  // creatures come in this far from the hero at least

// Two decimals for the log; snprintf cuts a text too long for the buffer instead of writing past
// it.
std::string Fixed(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

// Spreads levels 1 to 20 evenly over floors 1 to 15, rounding halves up: floor 8 gives 7 * 19 / 14
// = 9.5, rounded to 10, so level 11. Floors outside the range count as the nearest end.
int CreatureArena::ExpectedHeroLevel(int floor) {
  const int clamped = std::clamp(floor, 1, 15);
  return 1 + static_cast<int>(std::lround((clamped - 1) * 19.0 / 14.0));
}

// Inverts ExpectedHeroLevel by search, which works because that level rises with every floor.
// Level 11 stops at floor 8, since floor 9 expects 12, and (8 - 1) / 3 = 2 picks "Steel". Levels
// below 1 give "Rusty" and levels above 20 "Runic".
const char* CreatureArena::GearMetal(int heroLevel) {
  static constexpr std::array<const char*, 5> METALS = {"Rusty", "Iron", "Steel", "Blackened", "Runic"};
  // The floor such a hero reaches, then its set of three floors.
  int floor = 1;
  while (floor < 15 && ExpectedHeroLevel(floor + 1) <= heroLevel) ++floor;
  return METALS[static_cast<std::size_t>(std::min((floor - 1) / 3, 4))];
}

// The pointer returned leads into this component's own roomData_, so it must not be kept longer
// than the arena. The list is empty when the room's type is not among those asked for.
std::vector<Data::Room*> CreatureArena::FindRooms(std::span<const Data::Room::Type> types) {
  if (std::find(types.begin(), types.end(), roomData_.type) == types.end()) return {};
  return {&roomData_};
}

void CreatureArena::Start() {
  JsonErrors errors;
  std::shared_ptr<const EnemiesConfig> catalogue = EnemiesConfig::Find(runtime().resources(), errors);
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());
  if (!catalogue) {
    Log::Error("Arena: the enemy catalogue cannot be read; no creatures come");
    return;
  }
  ChooseRotation(*catalogue);
  if (rotation_.empty()) {
    Log::Error("Arena: no creature to let in");
    return;
  }
  if (!BuildArenaRoom()) return;
  MakeHeroRecord();
  SpawnHero();
  // Each call fills one place: it either lets a creature in or, when a boss blocks every kind,
  // queues a timer for a later try.
  for (int i = 0; i < maxAlive && !rotation_.empty(); ++i) SpawnCreature();
  reportTimer_ = reportInterval;
  Log::Info("Arena: hero level " + std::to_string(level_) + " (" + GearMetal(level_) + " gear) against " +
            std::to_string(rotation_.size()) + " kind(s) in " + roomTemplate);
}

namespace {

// The kind of that id, or else the one whose id matches it but for case ("dragon" for "Dragon").
const EnemyConfig* FindKind(const EnemiesConfig& catalogue, const std::string& id) {
  if (const EnemyConfig* exact = catalogue.GetItem(id)) return exact;
  auto lower = [](std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const std::string wanted = lower(id);
  for (const EnemyConfig& kind : catalogue.items) {
    if (lower(kind.id) == wanted) return &kind;
  }
  return nullptr;
}

}  // namespace

// Fills rotation_ and sets level_. One "all" among the ids overrides the named ones. Named ids
// keep their order and their duplicates, so a kind named twice gets two turns; unknown ids are
// logged and skipped.
void CreatureArena::ChooseRotation(const EnemiesConfig& catalogue) {
  const bool all = std::find(creatures.begin(), creatures.end(), ALL) != creatures.end();
  int firstFloor = 15;
  if (all) {
    // The looks in turn (caves, temple, dungeon, then the rest), so the first few show all three.
    static constexpr std::array<std::string_view, 3> LOOKS = {"caves", "temple", "dungeon"};
    std::array<std::vector<std::string>, 4> byLook;
    for (const EnemyConfig& kind : catalogue.items) {
      const auto look = std::find(LOOKS.begin(), LOOKS.end(), kind.look);
      // A look not in LOOKS makes find return the end, index 3, which is the fourth group for the
      // rest.
      byLook[static_cast<std::size_t>(look - LOOKS.begin())].push_back(kind.id);
    }
    // Takes the i-th kind of each group per pass and ends on the first pass that adds nothing.
    // Groups {A, B}, {C}, {D, E} and an empty fourth give A, C, D, B, E.
    for (std::size_t i = 0;; ++i) {
      bool any = false;
      for (const std::vector<std::string>& ids : byLook) {
        if (i < ids.size()) {
          rotation_.push_back(ids[i]);
          any = true;
        }
      }
      if (!any) break;
    }
    // The whole catalogue has no single first floor, so the middle floor, 8, stands for it and
    // gives level 11.
    firstFloor = 8;
  } else {
    for (const std::string& id : creatures) {
      const EnemyConfig* kind = FindKind(catalogue, id);
      if (!kind) {
        Log::Error("Arena: no creature \"" + id + "\" in the enemy catalogue");
        continue;
      }
      // The catalogue's own id is stored, not the typed one, because the template name is built
      // from it and the typed one may differ in case.
      rotation_.push_back(kind->id);
      firstFloor = std::min(firstFloor, kind->firstFloor);
    }
  }
  // A positive heroLevel wins; otherwise the earliest first floor among the chosen kinds decides.
  level_ = heroLevel > 0 ? heroLevel : ExpectedHeroLevel(firstFloor);
}

bool CreatureArena::BuildArenaRoom() {
  JsonErrors errors;
  library_ = RoomTemplateLibrary::Load(runtime().resources(), errors);
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());
  const RoomTemplate* room = library_.Find(roomTemplate);
  const RoomLook* look = room ? library_.FindLook(room->look) : nullptr;
  if (!room || !look) {
    Log::Error("Arena: no room template \"" + roomTemplate + "\" (or its look)");
    return false;
  }
  scenarios_ = RoomScenarioConfigs::BasePerType();
  roomData_ = Data::Room(0, {0, 0});
  roomData_.mask = room->doorMask();
  roomData_.cache = Data::Room::Cache{};
  Room* built = BuildRoom(runtime().scene(), *room, *look);
  room_ = built;
  // The two empty callbacks take a Direction and a Destination and do nothing, so leaving through
  // them leads nowhere: the fight stays in this room.
  built->Init(*this, roomData_, levelConfig_, scenarios_, built->type, [](Direction) {}, [](Destination) {});
  return true;
}

void CreatureArena::MakeHeroRecord() {
  CreateHeroRecord(runtime(), heroTemplate_);
  JsonErrors errors;
  std::shared_ptr<const HeroProgressSystem> progress =
      runtime().resources().Load<HeroProgressSystem>(HeroProgressSystem::PATH, errors);
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());
  if (progress && level_ >= 2 && !progress->levels.empty()) {
    // Entry 0 belongs to level 2, so level 11 reads entry 9; a level past the table takes the last
    // entry. Level 1 skips this block and keeps the experience and stats the record was created
    // with.
    const std::size_t left = std::min(static_cast<std::size_t>(level_ - 2), progress->levels.size() - 1);
    heroTemplate_.exp = progress->levels[left].exp;
    // The level's points spent as the hero template shares them out: 40 / 30 / 30.
    const int points = progress->GetStatsPoints(heroTemplate_.exp);
    const int strength = static_cast<int>(std::lround(points * 0.4));
    const int dexterity = static_cast<int>(std::lround(points * 0.3));
    // The third stat takes the remainder, so rounding never loses or adds a point: 19 points give
    // 8, 6 and 5.
    heroTemplate_.baseStats = {strength, dexterity, points - strength - dexterity};
  }
  // The White pieces of the depth's set in place of the starting gear.
  const WorldItems* items = WorldItems::Find(runtime());
  const ItemsResources* catalogue = items ? items->catalogue() : nullptr;
  if (!catalogue) return;
  const std::string metal = GearMetal(level_);
  // Equipment refers to inventory cells by index, so both are emptied together; clearing only the
  // inventory would leave slots pointing at cells that no longer hold their pieces. Without a
  // catalogue the method has already returned and the starting gear stays.
  heroTemplate_.equipments.clear();
  heroTemplate_.inventory = Data::Inventory(Data::Hero::INVENTORY_CAPACITY);
  for (const char* piece : {"ItemSword", "ItemShield", "ItemHelmet", "ItemArmor"}) {
    const ItemConfig* item = catalogue->FindItemByName(piece + metal);
    if (!item || !item->isEquipment()) continue;
    const int cell = heroTemplate_.inventory.AddItem(item->name, 0.0f, Data::Stats{}.Save(), false);
    if (cell >= 0) heroTemplate_.Equip(cell, static_cast<int>(item->equipment->slot));
  }
}

void CreatureArena::SpawnHero() {
  Room* room = room_.Get();
  if (!room) return;
  // Adding at the end of a deque leaves references to its earlier elements valid, so records of
  // former heroes stay where they are. A vector could move them.
  Data::Hero& record = heroRecords_.emplace_back(heroTemplate_);
  const glm::vec3 position(0.0f, 0.0f, -2.0f);
  // The lf:: prefix is needed because this method has the same name and hides the free function.
  HeroController* hero = lf::SpawnHero(runtime(), record, *room, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!hero) return;
  hero_ = hero;
  hero->node().AddComponent<ArenaHeroFighter>()->Init(*hero, *room);
  heroDied_ = hero->onDied.Subscribe([this](UnitController&) {
    ++heroDeaths_;
    // Update counts this down and makes the new hero, so nothing is replaced while the death event
    // is still being raised. The delay must be 0 or more, as a negative timer means no hero is
    // due.
    heroTimer_ = heroRespawnDelay;
  });
}

// Reads the kind's template once and remembers the answer in bosses_, as this is asked on every
// spawn. A template that cannot be read counts as no boss.
bool CreatureArena::IsBoss(const std::string& id) {
  if (const auto known = bosses_.find(id); known != bosses_.end()) return known->second;
  // A boss is a template whose decisions are made by boss stages.
  bool boss = false;
  const Json* document = runtime().resources().LoadJson(std::string(TEMPLATES) + CREATURE_TEMPLATE_PREFIX + id, nullptr);
  if (document && document->is_object()) {
    if (const auto components = document->find("components"); components != document->end() && components->is_array()) {
      for (const Json& component : *components) boss = boss || component.value("type", "") == "CreatureBossStageBehaviour";
    }
  }
  bosses_[id] = boss;
  return boss;
}

void CreatureArena::SpawnCreature() {
  Room* room = room_.Get();
  if (!room || rotation_.empty()) return;
  // One boss at a time: a boss's turn passes to the next kind while one is in the room.
  std::string id;
  // Tries each place in the rotation at most once. next_ moves on even past a boss that has to
  // wait, so that boss loses its turn: with A, Boss, B and a boss present, the turn after A goes
  // to B. Nothing here resets boss_; the test relies on the weak handle going empty with its
  // creature.
  for (std::size_t tried = 0; tried < rotation_.size(); ++tried) {
    const std::string& candidate = rotation_[next_ % rotation_.size()];
    ++next_;
    if (!IsBoss(candidate) || !boss_) {
      id = candidate;
      break;
    }
  }
  if (id.empty()) {
    pending_.push_back(respawnDelay);  // only bosses to let in: try again later
    return;
  }
  std::vector<glm::vec3> points = room->GetSpawnPoints();
  const HeroController* hero = hero_.Get();
  if (hero) {
    std::vector<glm::vec3> far;
    for (const glm::vec3& point : points) {
      if (glm::distance(point, hero->position()) >= MIN_SPAWN_DISTANCE) far.push_back(point);
    }
    // Distant points replace the full list only if there are some; in a small room, or with the
    // hero in the middle, a creature may come in closer.
    if (!far.empty()) points = std::move(far);
  }
  if (points.empty()) {
    Log::Error("Arena: the room has no spawn points");
    return;
  }
  const glm::vec3 point = points[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(points.size())))];
  const std::string templateName = CREATURE_TEMPLATE_PREFIX + id;
  CreatureController* creature = CreatureSpawn::Spawn(
      *room, templateName, point, room->GetOptimalRotation(point), true, [this](CreatureController& made) {
        // Every death, whatever its cause, counts as a kill and queues exactly one replacement,
        // which holds the number of creatures steady.
        creatureDeaths_.Add(made.onDied.Subscribe([this](UnitController&) {
          ++kills_;
          pending_.push_back(respawnDelay);
        }));
      });
  if (!creature) return;
  if (!action.empty()) {
    auto* driver = creature->node().AddComponent<ArenaActionDriver>();
    // If the driver cannot be set up for this action, it is removed again and the creature stays
    // in the room without it.
    if (!driver->Init(*creature, action)) driver->Destroy();
  }
  if (IsBoss(id)) boss_ = creature;
  ++spawned_;
}

void CreatureArena::Update(float deltaTime) {
  if (deltaTime <= 0.0f || !room_) return;
  time_ += deltaTime;
  for (float& timer : pending_) timer -= deltaTime;
  // Moves the timers that have run out to the back; their order does not matter. With 0.5, -0.1,
  // 1.2 and 0 left, two timers stay and two creatures are due.
  const auto due = std::partition(pending_.begin(), pending_.end(), [](float timer) { return timer > 0.0f; });
  const long count = pending_.end() - due;
  // Erased before any spawning, because SpawnCreature may push a new timer into pending_, which
  // would invalidate the iterator. The count is taken beforehand, so timers added now wait for a
  // later frame.
  pending_.erase(due, pending_.end());
  for (long i = 0; i < count; ++i) SpawnCreature();

  if (heroTimer_ >= 0.0f) {
    heroTimer_ -= deltaTime;
    if (heroTimer_ < 0.0f) {
      // The fallen hero's node stays until this moment, so the camera and the spawn distance go by
      // it during the pause.
      if (HeroController* dead = hero_.Get()) dead->node().Destroy();
      heroDied_ = {};
      SpawnHero();
    }
  }
  reportTimer_ -= deltaTime;
  if (reportTimer_ <= 0.0f) {
    // Starts a full interval afresh, so a long frame gives one report, not several to catch up.
    reportTimer_ = reportInterval;
    Report();
  }
}

void CreatureArena::LateUpdate(float /*deltaTime*/) {
  const HeroController* hero = hero_.Get();
  Node* camera = runtime().scene().FindNode(cameraName);
  if (!hero || !camera) return;
  glm::vec3 focus = hero->position();
  glm::vec3 offset = cameraOffset;
  // Inspecting an action: the creature and the hero both in view.
  const Room* room = room_.Get();
  if (!action.empty() && room && room->creatureCount() > 0) {
    const UnitController* creature = room->GetCreatures().front();
    focus = (focus + creature->position()) * 0.5f;
    // Draws the camera back as the two move apart: at a distance of 6 the offset is 1.5 times as
    // long, and from 12 on it stays doubled.
    offset *= 1.0f + std::min(glm::distance(hero->position(), creature->position()) / 12.0f, 1.0f);
  }
  camera->SetPosition(focus + offset);
  camera->LookAt(focus + glm::vec3(0.0f, 0.8f, 0.0f));
}

void CreatureArena::Report() const {
  const HeroController* hero = hero_.Get();
  const Room* room = room_.Get();
  // The health shown is a rate, not points, and "-" means there is no hero node at the moment.
  Log::Info("Arena: " + Fixed(time_) + " s, hero health " + (hero ? Fixed(hero->healthRate()) : std::string("-")) +
            ", kills " + std::to_string(kills_) + ", hero deaths " + std::to_string(heroDeaths_) + ", creatures " +
            std::to_string(room ? room->creatureCount() : 0));
}

}  // namespace lf
