/*
 * Keeps one room on display: it finds a template by name, removes the room shown before, builds
 * and initialises the new one and points the camera at it. Start loads the templates and scenario
 * settings that Show relies on, so it has to run first; afterwards Update turns key presses into
 * Cycle, which picks a neighbour and goes through Show again. roomName is the shared cursor that
 * Cycle and TeleportToRoom read. The controller also hands itself to the room as its data provider
 * and answers from data_.
 */
#include "dev/roompreview/RoomPreviewController.h"

#include <algorithm>

#include "level/elements/Lever.h"
#include "level/elements/RoomElementGates.h"
#include "level/rooms/Room.h"
#include "level/roomtemplates/RoomTemplateBuilder.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

namespace lf {

void RoomPreviewController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  roomName = f.String("room", roomName);
  cameraName = f.String("camera", cameraName);
}

void RoomPreviewController::Start() {
  JsonErrors errors;
  library_ = RoomTemplateLibrary::Load(runtime().resources(), errors);
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());
  // One configuration per room type, so every template runs the base scenario of its kind.
  scenarios_ = RoomScenarioConfigs::BasePerType();
  // The option beats the configured name. If no template has that name, roomName keeps it anyway
  // and Cycle then counts from index 0.
  if (auto chosen = runtime().settings().SceneOption("--room")) roomName = *chosen;
  if (!Show(roomName)) Log::Error("RoomPreview: no room template \"" + roomName + "\"");
}

bool RoomPreviewController::Show(const std::string& name) {
  const RoomTemplate* room = library_.Find(name);
  if (!room) return false;
  // Both lookups come before anything is changed, so a failed Show leaves the old room, roomName
  // and data_ as they were.
  const RoomLook* look = library_.FindLook(room->look);
  if (!look) {
    Log::Error("RoomPreview: room template \"" + name + "\" has no look \"" + room->look + "\"");
    return false;
  }
  if (Room* old = room_.Get()) {
    old->node().SetActive(false);  // its gates leave the walkable surface before the new room's is set
    old->Remove();
  }
  roomName = name;
  data_ = Data::Room(0, {0, 0});
  data_.mask = room->doorMask();
  data_.cache = Data::Room::Cache{};
  Room* built = BuildRoom(runtime().scene(), *room, *look);
  room_ = built;
  // The callbacks copy name, because the reference may point at roomName itself, which a later
  // Show overwrites.
  built->Init(*this, data_, levelConfig_, scenarios_, built->type,
              [name](Direction side) { Log::Info("RoomPreview: '" + name + "' door " + std::string(DirectionName(side))); },
              [name](Destination destination) {
                Log::Info("RoomPreview: '" + name + "' portal " + std::to_string(static_cast<int>(destination)));
              });
  // What a scenario would switch on: levers ready to pull, gates closed.
  std::vector<Lever*> levers;
  built->node().GetComponentsInChildren(levers);
  for (Lever* lever : levers) lever->Init(*built, [] {});
  std::vector<RoomElementGates*> gates;
  built->node().GetComponentsInChildren(gates);
  for (RoomElementGates* gate : gates) {
    gate->Init();
    gate->SetStageTrigger(true);
  }
  FrameCamera(*room);
  return true;
}

void RoomPreviewController::Cycle(int step) {
  const std::vector<const RoomTemplate*> all = library_.templates();
  if (all.empty()) return;
  const auto it = std::find_if(all.begin(), all.end(), [&](const RoomTemplate* r) { return r->name == roomName; });
  const int count = static_cast<int>(all.size());
  const int current = it == all.end() ? 0 : static_cast<int>(it - all.begin());
  // The double modulo keeps the index in range for negative steps: with 5 templates, index 0 and
  // step -1 give -1 % 5 = -1, then (-1 + 5) % 5 = 4, the last template.
  Show(all[static_cast<std::size_t>(((current + step) % count + count) % count)]->name);
}

void RoomPreviewController::FrameCamera(const RoomTemplate& room) {
  Node* camera = runtime().scene().FindNode(cameraName);
  if (!camera) return;
  // High and a little behind the Down side, so the whole floor and the far walls show.
  const float extent = std::max(static_cast<float>(room.cols()), static_cast<float>(room.rows()) * 1.4f) * room.tileSize;
  // Rows weigh 1.4 times as much as columns: 10 columns by 8 rows of size 1 give an extent of
  // 11.2, so the camera stands 10.64 up and 6.16 back.
  camera->SetPosition({0.0f, extent * 0.95f, -extent * 0.55f});
  camera->LookAt({0.0f, 0.0f, -room.tileSize * 0.5f});
}

void RoomPreviewController::Update(float /*deltaTime*/) {
  const InputState* input = runtime().Service<InputState>();
  if (!input) return;
  if (input->KeyWentDown(Key::N) || input->KeyWentDown(Key::Right)) Cycle(1);
  if (input->KeyWentDown(Key::P) || input->KeyWentDown(Key::Left)) Cycle(-1);
}

std::vector<Data::Room*> RoomPreviewController::FindRooms(std::span<const Data::Room::Type> types) {
  if (std::find(types.begin(), types.end(), data_.type) == types.end()) return {};
  return {&data_};
}

// There is no other room to go to, so the argument is ignored and the current template is built
// afresh.
void RoomPreviewController::TeleportToRoom(Data::Room& /*roomData*/) { Show(roomName); }

void RegisterRoomPreviewComponents(ComponentRegistry& registry) {
  registry.Register<RoomPreviewController>("RoomPreviewController");
}

}  // namespace lf
