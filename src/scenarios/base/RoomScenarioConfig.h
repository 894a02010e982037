// Configuration of a room's scenario: the kind of room it serves and the factory of its scenario.
// A floor lists its configurations (RoomScenarioConfigs), made from the floor configuration's
// "scenarios" entries by the readers the scenario kinds register.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generation/level/DungeonLevelConfig.h"
#include "level/rooms/Room.h"
#include "platform/json/JsonReader.h"

namespace lf {

class RoomScenario;

class RoomScenarioConfig {
 public:
  virtual ~RoomScenarioConfig() = default;

  std::string normalClip;  // the location's calm background music

  virtual Room::Type type() const { return Room::Type::Universal; }
  // Adds the matching scenario component to the room's node and returns it; the base adds none.
  virtual RoomScenario* CreateScenario(Room& room) const;

  // Reads the fields every configuration has ("normalClip").
  void ReadBase(const JsonReader& reader);
};

// A configuration of a given type that runs the base scenario: it follows the hero and raises no
// event. It stands for the kinds whose scenarios are not registered.
class BaseRoomScenarioConfig : public RoomScenarioConfig {
 public:
  explicit BaseRoomScenarioConfig(Room::Type roomType) : roomType_(roomType) {}
  Room::Type type() const override { return roomType_; }
  RoomScenario* CreateScenario(Room& room) const override;

 private:
  Room::Type roomType_;
};

// The scenario configurations of one floor, in the order of the floor configuration's list.
class RoomScenarioConfigs {
 public:
  // Reads a configuration from a "scenarios" entry (its "kind" field selects the reader).
  using Reader = std::function<std::unique_ptr<RoomScenarioConfig>(const JsonReader& entry)>;

  // The readers of the scenario kinds, by the name of their "kind" field.
  using Kinds = std::map<std::string, Reader, std::less<>>;

  RoomScenarioConfigs() = default;
  // One configuration per entry: the reader of the entry's "kind" when given and known, else a
  // BaseRoomScenarioConfig of the entry's type. Errors name the entry ("scenarios[2].kind").
  static RoomScenarioConfigs FromLevel(const DungeonLevelConfig& level,
                                       const Kinds& kinds, JsonErrors& errors, const std::string& path);
  // A BaseRoomScenarioConfig of every room type, in type order: what the preview tools run.
  static RoomScenarioConfigs BasePerType();

  void Add(std::unique_ptr<RoomScenarioConfig> config) { configs_.push_back(std::move(config)); }
  // The configuration at index, or nullptr outside the list.
  const RoomScenarioConfig* At(int index) const;
  // The first configuration of that type, or nullptr.
  const RoomScenarioConfig* GetByType(Room::Type type) const;
  int GetIndexByType(Room::Type type) const;
  std::size_t size() const { return configs_.size(); }

 private:
  std::vector<std::unique_ptr<RoomScenarioConfig>> configs_;
};

}  // namespace lf
