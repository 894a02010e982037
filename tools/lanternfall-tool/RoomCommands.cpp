// The room command: a floor generated from its seed, the hero stood in each asked-for room in turn
// (a first visit: the room is built from its template and its scenario sets up), and what is there.
#include "RoomCommands.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <typeinfo>

#include "app/RegisterComponents.h"
#include "core/data/Data.h"
#include "core/save/GameResources.h"
#include "creatures/controller/CreatureController.h"
#include "generation/level/DungeonLevelConfig.h"
#include "generation/level/LevelGenerator.h"
#include "hero/controller/HeroComponents.h"
#include "level/controller/LevelController.h"
#include "level/rooms/Room.h"
#include "loot/world/Chest.h"
#include "loot/world/Item.h"
#include "loot/world/LocationItems.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudio.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/input/InputState.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/random/Random.h"
#include "platform/render/NullRenderer.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "scenarios/base/RoomScenario.h"
#include "scenarios/base/RoomScenarioStage.h"
#include "scenarios/triggers/ScenarioTrigger.h"
#include "scenarios/triggers/TrapScenarioTrigger.h"

namespace lf {

namespace {

// The range check uses this constant, but the error texts in Parse spell out 15, so a change to
// the count has to reach them too.
constexpr int FLOORS = Data::Dungeon::LEVELS_COUNT;
// Simulated seconds for one frame, the same on each run whatever the machine's speed; three
// settling frames make 0.05 s.
constexpr float FRAME = 1.0f / 60.0f;
// Frames a room is given after the hero steps in: its scenario sets up and its pack appears.
constexpr int SETTLE_FRAMES = 3;

// The switch has no default, so a compiler can warn when a type is added without a name. The "?"
// is left for a value outside the enumeration.
const char* TypeName(Data::Room::Type type) {
  switch (type) {
    case Data::Room::Type::Default: return "Default";
    case Data::Room::Type::Key: return "Key";
    case Data::Room::Type::Start: return "Start";
    case Data::Room::Type::Boss: return "Boss";
    case Data::Room::Type::Exit: return "Exit";
    case Data::Room::Type::Special: return "Special";
  }
  return "?";
}

// Returns the code it is given so that callers can write "return Fail(...)". The default 1 is for
// failures; bad usage passes 2.
int Fail(const ToolContext& context, const std::string& message, int code = 1) {
  *context.err << "lanternfall-tool room: " << message << "\n";
  return code;
}

template <typename T>
bool ParseWhole(const std::string& text, T& out) {
  // The type of out sets the accepted range: an unsigned one refuses "-1", and an int refuses a
  // number too large for it. For "7x" out is already 7 when the function returns false, so callers
  // must not use out after a failure.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

struct RoomOptions {
  int level = 0;  // 1..15
  // Optional because 0 is a valid seed and couldn't also mean "not given". The level can use 0 for
  // that, since Parse refuses it as a value.
  std::optional<std::uint64_t> seed;
  std::optional<int> room;  // nothing: every room
  bool all = false;
  bool json = false;
};

// Returns nothing and fills error at the first problem; options may come in any order. Whether the
// required ones were there can be told only after the loop.
std::optional<RoomOptions> Parse(const std::vector<std::string>& arguments, std::string& error) {
  RoomOptions options;
  bool roomGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    // Looked up early but not yet consumed: the index moves on below only once the option is known
    // to take a value, so --json leaves the next word alone.
    const std::string value = hasValue ? arguments[i + 1] : std::string();
    if (option == "--json") {
      options.json = true;
      continue;
    }
    if (option != "--level" && option != "--seed" && option != "--room") {
      error = "unknown option " + option;
      return std::nullopt;
    }
    if (!hasValue) {
      error = option + " needs a value";
      return std::nullopt;
    }
    ++i;
    if (option == "--level") {
      if (!ParseWhole(value, options.level) || options.level < 1 || options.level > FLOORS) {
        error = "--level expects a whole number from 1 to 15, not \"" + value + "\"";
        return std::nullopt;
      }
    } else if (option == "--seed") {
      std::uint64_t seed = 0;
      if (!ParseWhole(value, seed)) {
        error = "--seed expects a non-negative integer, not \"" + value + "\"";
        return std::nullopt;
      }
      options.seed = seed;
    } else {
      // Noted separately because "all" leaves options.room empty, which looks the same as no
      // --room at all.
      roomGiven = true;
      int id = 0;
      if (value == "all") {
        options.all = true;
      } else if (ParseWhole(value, id) && id >= 0) {
        options.room = id;
      } else {
        error = "--room expects a room id or all, not \"" + value + "\"";
        return std::nullopt;
      }
    }
  }
  if (options.level == 0 || !options.seed || !roomGiven) {
    error = "room needs --level N (1 to 15) --seed S --room ID|all";
    return std::nullopt;
  }
  return options;
}

// The game's services on their headless back ends, over a store of its own.
class HeadlessGame {
 public:
  // The order is a rule: components are registered before the Runtime gets the registry, and the
  // physics, navigation and render scenes need a Runtime to be built on. The store, input and
  // audio are plain members, so they exist before the body runs.
  explicit HeadlessGame(const std::filesystem::path& content, std::uint64_t seed)
      : resources_(content), audio_(std::make_unique<SilentAudio>()) {
    RegisterGameComponents(registry_);
    runtime_ = std::make_unique<Runtime>(store_, resources_, registry_, seed);
    physics_ = std::make_unique<PhysicsScene>(*runtime_);
    navigation_ = std::make_unique<NavigationScene>(*runtime_);
    render_ = std::make_unique<RenderScene>(*runtime_, renderer_);
    // The runtime gets the addresses of members here, so those members have to outlive it.
    runtime_->SetService<InputState>(&input_);
    runtime_->SetService<AudioService>(&audio_);
  }
  // Shuts the runtime down while its scenes still exist, then drops the scenes in the reverse of
  // their creation, and the runtime last because they were built on it.
  ~HeadlessGame() {
    runtime_->Shutdown();
    render_.reset();
    navigation_.reset();
    physics_.reset();
    runtime_.reset();
  }
  // Copying is ruled out because the runtime holds addresses of this object's own members.
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  Runtime& runtime() { return *runtime_; }
  // Input moves to its next frame after the runtime has run the current one.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      runtime_->Frame(FRAME);
      input_.NextFrame();
    }
  }

 private:
  MemoryStore store_;
  Resources resources_;
  ComponentRegistry registry_;
  NullRenderer renderer_;
  InputState input_;
  AudioService audio_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<NavigationScene> navigation_;
  std::unique_ptr<RenderScene> render_;
};

// Two decimals keep the output short: 1.236 becomes 1.24, and -1.236 becomes -1.24.
float Rounded(float value) { return std::round(value * 100.0f) / 100.0f; }

Json Position(const glm::vec3& p) { return Json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)}); }

// The kind of the floor configuration's scenario entry serving the room, or "" for none.
std::string ScenarioKind(const DungeonLevelConfig& config, const Data::Room& room) {
  // The cache is tested before it is read, and the index is checked at both ends, so a room
  // without a scenario gives "" and not a bad access.
  if (!room.cache || room.cache->scenario < 0 ||
      static_cast<std::size_t>(room.cache->scenario) >= config.scenarios.size()) {
    return {};
  }
  const Json& entry = config.scenarios[static_cast<std::size_t>(room.cache->scenario)].config;
  const auto kind = entry.find("kind");
  // A missing kind, or one that isn't a string, also gives "", which the text form prints as
  // "none".
  return kind != entry.end() && kind->is_string() ? kind->get<std::string>() : std::string();
}

// A stage's or a trigger's kind, for people: the class name without its namespace.
std::string KindOf(const AObject& object) {
  // For a polymorphic object typeid looks at the real class behind the reference, so a stage
  // passed as its base still yields its own name.
  std::string name = typeid(object).name();
  // Itanium names look like "N2lf18WavesScenarioStageE": keep the last identifier.
  std::string word, last;
  // Reads a length, then that many characters. In the example N is skipped, 2 takes "lf", 18 takes
  // "WavesScenarioStage" and the final E is skipped; last is overwritten each time and ends as the
  // class name.
  for (std::size_t i = 0; i < name.size();) {
    if (std::isdigit(static_cast<unsigned char>(name[i]))) {
      std::size_t length = 0;
      while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) length = length * 10 + (name[i++] - '0');
      last = name.substr(i, length);
      i += length;
    } else {
      ++i;
    }
  }
  // A name without digits never fills last, so the raw name is returned.
  return last.empty() ? name : last;
}

// Joins two sources: id, type and scenario come from the saved record and the configuration, the
// rest from the live scene nodes. It therefore has to be called while the room is built. ToText
// reads the keys set here.
Json DescribeRoom(Room& room, const Data::Room& record, const DungeonLevelConfig& config) {
  Json out = Json::object();
  out["id"] = record.id;
  out["type"] = TypeName(record.type);
  out["template"] = room.node().name();
  out["scenario"] = ScenarioKind(config, record);
  Json creatures = Json::array();
  for (UnitController* unit : room.GetCreatures()) {
    if (!unit) continue;
    creatures.push_back({{"kind", unit->node().name()}, {"position", Position(unit->position())}});
  }
  out["creatures"] = std::move(creatures);
  Json items = Json::array();
  for (Item* item : LocationItems::Of(room).GetItems()) {
    if (!item) continue;
    Json entry = {{"item", item->node().name()}, {"position", Position(item->node().position())}};
    // Loot is added for chests alone, so other items have no "loot" key and readers must test for
    // it.
    if (const Chest* chest = item->node().GetComponent<Chest>()) {
      Json loot = Json::array();
      for (const Loot::Element& element : chest->loot.items) loot.push_back({{"item", element.item}, {"weight", element.weight}});
      entry["loot"] = {{"count", chest->loot.count}, {"chance", chest->loot.chance}, {"items", std::move(loot)}};
    }
    items.push_back(std::move(entry));
  }
  out["items"] = std::move(items);
  // One search finds traps and plain triggers together; the cast in the loop sorts them into two
  // lists, so no trigger appears in both.
  std::vector<ScenarioTrigger*> triggers;
  room.node().GetComponentsInChildren(triggers, true);
  Json traps = Json::array(), triggerList = Json::array();
  for (ScenarioTrigger* trigger : triggers) {
    Json entry = {{"kind", KindOf(*trigger)}, {"position", Position(trigger->node().position())}};
    (dynamic_cast<TrapScenarioTrigger*>(trigger) ? traps : triggerList).push_back(std::move(entry));
  }
  out["traps"] = std::move(traps);
  out["triggers"] = std::move(triggerList);
  std::vector<RoomScenarioStage*> stages;
  room.node().GetComponentsInChildren(stages, true);
  Json stageList = Json::array();
  for (RoomScenarioStage* stage : stages) stageList.push_back(KindOf(*stage));
  out["stages"] = std::move(stageList);
  return out;
}

// Works from the JSON of DescribeRoom and not from the room, so it needs the same keys. It leaves
// out the loot's chance and weights, which can be seen only with --json.
std::string ToText(const Json& room) {
  std::ostringstream out;
  out << "room " << room["id"].get<int>() << ": " << room["type"].get<std::string>() << ", template "
      << room["template"].get<std::string>() << ", scenario "
      << (room["scenario"].get<std::string>().empty() ? "none" : room["scenario"].get<std::string>()) << "\n";
  // The field name is a parameter because items keep their name under "item" and the other lists
  // under "kind". An empty list prints "none" in place of a count.
  const auto list = [&](const char* title, const Json& entries, const char* field) {
    out << "  " << title << ": " << (entries.empty() ? "none" : std::to_string(entries.size())) << "\n";
    for (const Json& entry : entries) {
      out << "    " << entry[field].get<std::string>();
      if (entry.contains("position")) {
        const Json& p = entry["position"];
        out << " at (" << p[0].get<float>() << ", " << p[1].get<float>() << ", " << p[2].get<float>() << ")";
      }
      if (entry.contains("loot")) {
        out << ", loot " << entry["loot"]["count"].get<int>() << " of";
        for (const Json& item : entry["loot"]["items"]) out << " " << item["item"].get<std::string>();
      }
      out << "\n";
    }
  };
  list("creatures", room["creatures"], "kind");
  list("items", room["items"], "item");
  list("traps", room["traps"], "kind");
  list("triggers", room["triggers"], "kind");
  out << "  stages:";
  if (room["stages"].empty()) out << " none";
  for (const Json& stage : room["stages"]) out << " " << stage.get<std::string>();
  out << "\n";
  return out.str();
}

}  // namespace

// Builds a floor, puts it into a new game's data, loads the scene on top of that and then visits
// the rooms. A failure on the way prints one message and returns, and the log sink and the game
// are undone by destructors.
int RunRoomCommand(const ToolContext& context, const std::vector<std::string>& arguments) {
  std::string error;
  const std::optional<RoomOptions> options = Parse(arguments, error);
  if (!options) return Fail(context, error, 2);
  const auto root = Resources::FindContentRoot(context.executable, context.contentDir);
  if (!root) return Fail(context, "no content folder found (use --content DIR)");

  // The game's logs would bury the answer; only errors get through, on err.
  std::ostream* err = context.err;
  // Keeps the sink that was set before, so that it can be put back. The lambda copies the stream
  // pointer and not a reference to the local variable.
  const LogSink previous = Log::SetSink([err](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) *err << "[error] " << message << "\n";
  });
  // Restores the sink on each way out, including the early returns below.
  struct RestoreSink {
    LogSink sink;
    ~RestoreSink() { Log::SetSink(sink); }
  } restore{previous};
  // Declared after restore and so destroyed before it: messages logged while the game shuts down
  // still pass through the filter.
  const auto owned = std::make_unique<HeadlessGame>(*root, *options->seed);
  HeadlessGame& game = *owned;
  Runtime& runtime = game.runtime();
  // The option counts floors from 1, the game data from 0: --level 7 is index 6.
  const int floorIndex = options->level - 1;
  JsonErrors errors;
  const auto config = runtime.resources().Load<DungeonLevelConfig>(DungeonLevelConfig::ResourcePath(floorIndex), errors);
  if (!config) return Fail(context, errors.First());
  // The floor `floor --level N --seed S` prints.
  Random random(*options->seed);
  LevelGenerationResult generated = LevelGenerator().GenerateFloor(*config, floorIndex, FLOORS, random);
  if (!generated.level) return Fail(context, "floor " + std::to_string(options->level) + ": " + generated.error);
  // Taken now because the level is moved into the game data further down, while the loop over the
  // rooms still needs the count.
  const std::size_t roomCount = generated.level->rooms.size();
  // Can be checked only once the floor exists, yet it counts as bad usage and returns 2. A floor
  // with 12 rooms accepts 0 to 11.
  if (options->room && static_cast<std::size_t>(*options->room) >= roomCount) {
    return Fail(context, "floor " + std::to_string(options->level) + " of seed " + std::to_string(*options->seed) +
                             " has rooms 0 to " + std::to_string(roomCount - 1), 2);
  }

  // A new game's hero come down to that floor, the floor already made.
  GameResources* resources = GameResources::Instantiate(runtime);
  Data::Hero hero;
  if (!resources || !CreateHeroRecord(runtime, hero)) return Fail(context, "the hero can't be made from the content");
  hero.location.level = floorIndex;
  hero.location.transition = Data::Hero::Location::Transition{};
  // The hero is recorded as coming from the floor above: index 6 gets 5, and the top floor, index
  // 0, gets the town.
  hero.location.transition->level = floorIndex == 0 ? Data::Hero::Location::TOWN : floorIndex - 1;
  resources->data = Data(3);
  // The hero's location is filled in before this call hands the record over.
  resources->data.StartGame(hero, 0, FLOORS);
  resources->data.dungeon().stage = Data::Dungeon::Stage::InProgress;
  // The floor has to be in the data before the scene is loaded below, as that is the floor to be
  // shown.
  resources->data.dungeon().AddLevel(std::move(*generated.level), floorIndex);
  if (!runtime.LoadSceneNow("Level")) return Fail(context, "the floor scene can't be loaded");
  game.Run(SETTLE_FRAMES);
  auto* driver = runtime.FindComponent<LevelController>();
  // Checked after the settling frames, because finding the controller isn't enough: it must also
  // have started before a teleport is asked for.
  if (!driver || !driver->started()) return Fail(context, "the floor did not start");

  Json rooms = Json::array();
  for (std::size_t id = 0; id < roomCount; ++id) {
    // Other ids are passed over without a visit, so a single asked-for room is entered without
    // going through those before it.
    if (options->room && static_cast<int>(id) != *options->room) continue;
    Data::Room* record = resources->data.dungeon().level()->GetRoomById(static_cast<int>(id));
    if (!record) continue;
    // The teleport is followed by frames to let the room's scenario and pack appear; describing it
    // straight away would miss them. Visits share one game, so the rooms are entered one after
    // another in id order.
    driver->TeleportToRoom(*record);
    game.Run(SETTLE_FRAMES);
    Room* room = driver->currentRoom();
    // One room that can't be built ends the whole command, and nothing is printed on out, because
    // the output is written after the loop.
    if (!room) return Fail(context, "room " + std::to_string(id) + " was not built");
    rooms.push_back(DescribeRoom(*room, *record, *config));
  }

  if (options->json) {
    *context.out << json::Dump(options->all ? rooms : rooms.front(), true) << "\n";
  } else {
    // An empty line goes between rooms, not before the first or after the last.
    for (std::size_t i = 0; i < rooms.size(); ++i) *context.out << (i ? "\n" : "") << ToText(rooms[i]);
  }
  return 0;
}

}  // namespace lf
