// Driver of the development scene "RoomPreview": builds one room template as the floor driver
// would (geometry, surface, doors and portals with their views, levers and closed gates shown) and
// frames it with the scene's camera. N and the right arrow show the next template, P and the left
// arrow the previous one. A door or portal used here only logs where it leads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/Data.h"
#include "generation/level/DungeonLevelConfig.h"
#include "level/rooms/DungeonDataProvider.h"
#include "level/roomtemplates/RoomTemplateLibrary.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {

class ComponentRegistry;
class Room;

class RoomPreviewController : public Component, public DungeonDataProvider {
 public:
  std::string roomName = "CavesRoom15";  // the template shown first; `--room NAME` chooses another
  std::string cameraName = "Camera";

  // Replaces the shown room by the template of that name; false (the old room kept) when there is none.
  bool Show(const std::string& name);
  // The next (step 1) or previous (step -1) template in name order.
  void Cycle(int step);
  Room* room() const { return room_.Get(); }
  const RoomTemplateLibrary& library() const { return library_; }

  // DungeonDataProvider: a floor of the one shown room.
  float time() const override { return 0.0f; }
  std::vector<Data::Room*> FindRooms(std::span<const Data::Room::Type> types) override;
  void TeleportToRoom(Data::Room& roomData) override;
  void Complete() override {}

  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void FrameCamera(const RoomTemplate& room);

  RoomTemplateLibrary library_;
  DungeonLevelConfig levelConfig_;
  RoomScenarioConfigs scenarios_;
  Data::Room data_;
  Weak<Room> room_;
};

// "RoomPreviewController".
void RegisterRoomPreviewComponents(ComponentRegistry& registry);

}  // namespace lf
