// The save tree: every record of a game in progress, the operations on them and their JSON form.
// One document holds it all (docs/save-format.md describes the text and how it is checked).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/data/Direction.h"
#include "core/data/LoadResult.h"
#include "platform/json/Json.h"
#include "platform/json/JsonReader.h"

namespace lf {

struct Data {
  static constexpr int SLOTS = 3;

  // Stat points (value).
  struct Stats {
    int strength = 0;
    int dexterity = 0;
    int vitality = 0;

    int points() const { return strength + dexterity + vitality; }
    // 0 gives strength, 1 dexterity, 2 vitality, any other key 0.
    int operator[](int key) const;
    // Elements 0, 1, 2 to strength, dexterity, vitality; missing ones give 0, extra ones are ignored.
    static Stats FromArray(std::span<const int> array);
    // "[Stats str: 1, dex: 2, vit: 3]".
    std::string ToString() const;

    // The JSON text {"strength", "dexterity", "vitality"} kept in an equipment item's `data`.
    std::string Save() const;
    static LoadResult<Stats> Load(std::string_view text);

    friend Stats operator+(const Stats& a, const Stats& b) {
      return {a.strength + b.strength, a.dexterity + b.dexterity, a.vitality + b.vitality};
    }
    friend Stats operator-(const Stats& a, const Stats& b) {
      return {a.strength - b.strength, a.dexterity - b.dexterity, a.vitality - b.vitality};
    }
    bool operator==(const Stats&) const = default;
  };

  // One inventory cell's piece: the item template's name and the per-copy values.
  struct Item {
    std::string name;
    float condition = 0.0f;  // wear, 0 whole to 1 broken
    bool recent = false;     // newly acquired, not yet looked at
    std::string data;        // nested JSON (an equipment piece's bonus Stats), or ""

    bool operator==(const Item&) const = default;
  };

  // A fixed array of cells; a cell is free when it holds nothing or an item with an empty name.
  struct Inventory {
    std::vector<std::optional<Item>> items;

    Inventory() = default;
    explicit Inventory(int capacity);

    static bool IsFree(const std::optional<Item>& cell) { return !cell || cell->name.empty(); }
    bool isFull() const;
    // Stores a new item in the first free cell and returns its index; -1 (nothing stored) when full.
    int AddItem(std::string name, float condition, std::string data, bool recent);
    // Empties the cell; an index outside the array is a programming error.
    void RemoveItem(int index);
    // Empties the first cell that holds this very record (identity, not equal contents).
    void RemoveItem(const Item& item);

    bool operator==(const Inventory&) const = default;
  };

  struct StatusEffect {
    int type = 0;      // StatusEffect.Type: None 0, Stun 1, Heal 2, Poison 3
    std::string data;  // nested JSON of the effect object

    bool operator==(const StatusEffect&) const = default;
  };

  struct Quest {
    std::string id;
    float progress = 0.0f;
    bool rewarded = false;

    bool operator==(const Quest&) const = default;
  };

  struct Statistic {
    int kills = 0;
    int chests = 0;
    int rooms = 0;
    int traps = 0;

    bool operator==(const Statistic&) const = default;
  };

  struct Town {
    // The way back into the dungeon shown in the town after a town-portal scroll.
    struct Portal {
      bool active = false;
      int level = 0;  // floor index
      int room = 0;   // room id on that floor
      glm::vec3 position = glm::vec3(0.0f);

      void Enable(int level, int room, glm::vec3 position);
      // Keeps level, room and position.
      void Disable() { active = false; }

      bool operator==(const Portal&) const = default;
    };

    std::string scenario;  // nested JSON of the town scenario's state, "" until first saved
    Portal portal;

    bool operator==(const Town&) const = default;
  };

  // One room of a floor.
  struct Room {
    enum class Type : int { Default = 0, Key = 1, Start = 2, Boss = 3, Exit = 4, Special = 5 };

    // A grid cell (value).
    struct Coordinate {
      int x = 0;
      int y = 0;

      // (-1, -1): no coordinate; generated cells are never negative.
      static const Coordinate None;

      static float Distance(const Coordinate& a, const Coordinate& b);
      static float SqrDistance(const Coordinate& a, const Coordinate& b);
      bool operator==(const Coordinate&) const = default;
    };

    struct Connection {
      Coordinate coordinate;  // of the neighbour
      Direction direction = Direction::Up;

      bool operator==(const Connection&) const = default;
    };

    struct Cache {
      std::string name;   // never filled
      int scenario = 0;   // index in the floor configuration's scenario list, -1 when none serves
      std::string data;   // nested JSON of the room scenario's state, "" until first saved

      bool operator==(const Cache&) const = default;
    };

    int id = 0;    // index in the floor's rooms
    int mask = 0;  // bit (1 << direction) set for each neighbour
    Type type = Type::Default;
    bool visited = false;
    std::optional<Cache> cache;  // nothing until the room is first spawned
    Coordinate coordinate;
    std::vector<Connection> connections;  // in direction order Up, Right, Down, Left

    Room() = default;
    Room(int id, Coordinate coordinate) : id(id), coordinate(coordinate) {}

    // The coordinate of the first connection in that direction, or nothing.
    std::optional<Coordinate> GetConnectedRoomCoordinate(Direction direction) const;

    bool operator==(const Room&) const = default;
  };

  // One floor; a room's id equals its index in `rooms`.
  struct Level {
    std::vector<Room> rooms;

    // A floor without rooms has not been generated yet.
    bool empty() const { return rooms.empty(); }
    // The floor's JSON exactly as the document writes it ({"rooms": [...]}).
    std::string Save() const;
    // The first room in list order that matches, or nullptr. The pointer lives until `rooms` changes.
    Room* GetRoomById(int id);
    const Room* GetRoomById(int id) const;
    Room* GetRoomByCoordinate(const Room::Coordinate& coordinate);
    const Room* GetRoomByCoordinate(const Room::Coordinate& coordinate) const;
    Room* GetRoomByType(Room::Type type);
    const Room* GetRoomByType(Room::Type type) const;

    bool operator==(const Level&) const = default;
  };

  struct Hero {
    static constexpr int INVENTORY_CAPACITY = 24;

    // Indices into the skin catalogue; `type` is the gender chosen at creation.
    struct Skin {
      int type = 0;
      int bodyColor = 0;
      int faceType = 0;
      int hairType = 0;
      int hairColor = 0;

      bool operator==(const Skin&) const = default;
    };

    struct Progress {
      int maxDungeonLevel = 0;

      // Keeps the larger of `level` and the stored value.
      void SetMaxDungeonLevel(int level);

      bool operator==(const Progress&) const = default;
    };

    struct Location {
      // `level` while the hero is in the town.
      static constexpr int TOWN = -1;

      struct Teleport {
        int location = 0;  // room id on the floor the teleport concerns
        glm::vec3 point = glm::vec3(0.0f);

        bool operator==(const Teleport&) const = default;
      };

      // How the hero left the previous scene; kept in memory only, never saved.
      struct Transition {
        int level = 0;  // floor index the hero came from, TOWN when from the town
        bool resurrect = false;
        std::optional<Teleport> teleport;

        bool operator==(const Transition&) const = default;
      };

      int id = 0;     // room id on a floor, 0 in the town
      int level = 0;  // floor index 0..14, or TOWN
      glm::vec3 position = glm::vec3(0.0f);
      // Identity by default: a zero quaternion is no rotation.
      glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
      std::optional<Transition> transition;

      // Each of these replaces any previous transition; the transition's level is `level` before the call.
      void MoveToLevel(int level);
      void MoveToTown();
      void Resurrect();
      void TeleportToTown(int room, glm::vec3 point);
      // The transition's level is TOWN whatever `level` was.
      void TeleportToDungeon(int level, int room, glm::vec3 point);
      void ResetTrasition() { transition.reset(); }

      bool operator==(const Location&) const = default;
    };

    // Which inventory cell is worn in which equipment slot; worn pieces stay in the inventory.
    struct Slot {
      int slot = 0;
      int item = 0;

      bool operator==(const Slot&) const = default;
    };

    int money = 0;
    int exp = 0;
    float injury = 0.0f;  // share of health lost, 0..1
    float energy = 0.0f;
    bool isDefeated = false;
    std::string title;
    Skin skin;
    Stats baseStats;
    Stats bonusStats;
    Location location;
    Progress progress;
    Inventory inventory = Inventory(INVENTORY_CAPACITY);
    std::vector<Slot> equipments;
    std::vector<StatusEffect> effects;

    Stats stats() const { return baseStats + bonusStats; }

    // Unequip(slot), then a new record {slot, item} at the end of `equipments`.
    void Equip(int item, int slot);
    // Removes the first record of that slot; nothing when none.
    void Unequip(int slot);
    bool IsEquipped(int item) const;
    // The first record wearing cell `from` now wears cell `to` (the piece moved in the inventory).
    void RelocateEquippedItem(int from, int to);
    // The slot of the first record wearing that cell, or -1.
    int GetEquipmentSlot(int item) const;

    bool operator==(const Hero&) const = default;
  };

  // One game.
  struct Dungeon {
    enum class Stage : int { New = 0, InProgress = 1, Completed = 2 };

    static constexpr int LEVELS_COUNT = 15;

    Town town;
    int heroIndex = 0;
    std::vector<Hero> heroes;
    std::vector<Quest> quests;
    // One place per floor; a floor never generated holds nothing (saved as a level without rooms).
    std::vector<std::optional<Level>> levels;
    Statistic statistic;
    float time = 0.0f;  // seconds of play
    Stage stage = Stage::New;

    explicit Dungeon(int levelsCount = LEVELS_COUNT);

    // heroes[heroIndex]; the dungeon must hold that hero (a programming error otherwise).
    Hero& hero();
    const Hero& hero() const;
    // The place of the hero's floor, clamped into the levels: floor 0 while in the town.
    std::optional<Level>& level();
    const std::optional<Level>& level() const;
    void AddLevel(Level level, int index);
    // Appends a new quest (progress 0, not rewarded) without looking for an existing one. The
    // reference lives until `quests` changes.
    Quest& AddQuest(std::string id);
    // The first quest with exactly this id, or nullptr.
    Quest* GetQuest(std::string_view id);
    const Quest* GetQuest(std::string_view id) const;

    bool operator==(const Dungeon&) const = default;
  };

  // Base of the save records of the room and town scenarios. It has no fields of its own; a derived
  // record writes and reads its fields by overriding WriteFields and ReadFields, and Save() and
  // Load<T>() give its JSON text.
  struct Scenario {
    // One saved object of a location: a loose item or a creature.
    struct Element {
      std::string name;   // the object's template name
      float value = 0.0f; // an item's condition, 0 for a creature
      std::string data;   // an item's data, "" for a creature
      glm::vec3 position = glm::vec3(0.0f);
      glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);

      Json ToJson() const;
      static Element Read(const JsonReader& object);

      bool operator==(const Element&) const = default;
    };

    virtual ~Scenario() = default;

    // Compact JSON of every field of the actual record.
    std::string Save() const;

    // Parses a text into a new record of type T; nothing and one line naming the fault when the text
    // is not JSON, not an object, or a field is wrong. Missing fields keep T's defaults.
    template <typename T>
    static LoadResult<T> Load(std::string_view text) {
      static_assert(std::is_base_of_v<Scenario, T>, "scenario records derive from Data::Scenario");
      std::string error;
      const std::optional<Json> json = ParseObject(text, error);
      if (!json) return LoadResult<T>::Failure(error);
      T record;
      JsonErrors errors;
      static_cast<Scenario&>(record).ReadFields(JsonReader(*json, errors, ""));
      if (!errors.ok()) return LoadResult<T>::Failure(errors.First());
      return LoadResult<T>::Success(std::move(record));
    }

   protected:
    Scenario() = default;
    Scenario(const Scenario&) = default;
    Scenario& operator=(const Scenario&) = default;

    // Writes the record's fields, in their order, into `object`; the base has none.
    virtual void WriteFields(Json& object) const;
    // Reads the record's fields from `object`, reporting errors through it; the base has none.
    virtual void ReadFields(const JsonReader& object);

    static Json ToJson(const std::vector<Element>& elements);
    // The list field `key`; missing reads as an empty list.
    static std::vector<Element> ReadElements(const JsonReader& object, std::string_view key);

   private:
    static std::optional<Json> ParseObject(std::string_view text, std::string& error);
  };

  // What one save hands to the next: the text of each room record and the escaped form of each
  // town scenario text it wrote, in writing order. A text is taken over only when its record equals
  // the one written before, so a cache never changes what is written, only how fast (between two
  // save points only the rooms the hero visited change). Owned by whoever saves the same tree again
  // and again.
  class SaveCache {
   public:
    void Clear() {
      texts_.clear();
      rooms_.clear();
    }

   private:
    friend class DocumentWriter;
    struct TextEntry {
      std::string text;
      std::string escaped;
    };
    struct RoomEntry {
      Room room;
      std::string text;
    };
    std::vector<TextEntry> texts_;
    std::vector<RoomEntry> rooms_;
  };

  std::vector<Dungeon> dungeons;  // game slots
  int selectedSlot = 0;           // always 0: every game is started in slot 0

  explicit Data(int slots = SLOTS);

  // dungeons[selectedSlot].
  Dungeon& dungeon();
  const Dungeon& dungeon() const;

  // Selects `slot`, replaces its dungeon by a new Dungeon(levelsCount) and appends `hero` to it.
  void StartGame(Hero hero, int slot, int levelsCount);

  // The document: compact JSON with every field in its order, places holding nothing written as
  // default records, the transition never written. With a cache from the previous save, nested
  // texts that did not change are not escaped again (the bytes are the same).
  std::string Save(SaveCache* cache = nullptr) const;

  // Reads and checks a document. Any fault (text, type, array length, index or range) fails the
  // whole load with one line naming the path and field; missing fields read as defaults, unknown keys
  // are listed in the result's `unknownKeys`. Then the references across fields are checked
  // (DataCheck): obvious lossless repairs are made and listed in `repairs`, other faults fail the
  // load. Places that were saved as default records hold default records afterwards. Never throws.
  static LoadResult<Data> Load(std::string_view text);

  bool operator==(const Data&) const = default;
};

inline const Data::Room::Coordinate Data::Room::Coordinate::None{-1, -1};

}  // namespace lf

// Hashing combines both components (the sum of their hashes).
template <>
struct std::hash<lf::Data::Room::Coordinate> {
  std::size_t operator()(const lf::Data::Room::Coordinate& c) const noexcept {
    return std::hash<int>()(c.x) + std::hash<int>()(c.y);
  }
};
