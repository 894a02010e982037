// The floor map's scene component.
#include "level/minimap/MiniMapController.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

namespace lf {

// The runtime holds a bare pointer to this component from here on, which is why OnDestroy has to
// take it back.
void MiniMapController::Awake() { runtime().SetService<LevelMiniMap>(this); }

void MiniMapController::OnDestroy() {
  // The service is cleared only while it still points here, so a controller that registered itself
  // later keeps its place when this one goes.
  if (runtime().Service<LevelMiniMap>() == this) runtime().SetService<LevelMiniMap>(nullptr);
}

MiniMapController* MiniMapController::Find(Runtime& runtime) { return runtime.FindComponent<MiniMapController>(true); }

void MiniMapController::Init(const Data::Level& level) {
  // Only the address is kept, so level must outlive this component: UpdateMap reads it again on
  // each call.
  level_ = &level;
  map_.Init(level, icons);
  onMapUpdated.Raise(*this);
}

void MiniMapController::UpdateMap(const glm::vec3& cell) {
  // A room change before Init is dropped whole: location_ stays as it was and no event is raised.
  if (!level_) return;
  location_ = cell;
  map_.Update(*level_, cell);
  // The size comes first because the centre is computed from it. Below, y keeps the configured
  // height while x and z follow the rooms.
  camera_.orthographicSize = map_.OrthographicSize(zoom);
  const glm::vec3 centre = map_.CameraCentre(camera_.orthographicSize);
  camera_.position = {centre.x, camera_.position.y, centre.z};
  onMapUpdated.Raise(*this);
}

void MiniMapController::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  if (fields.Has("zoom")) {
    const Range::Float read = Range::Float::Read(fields.Object("zoom"));
    // {0.5, 4} is taken; {0, 4} and {3, 2} are reported and the earlier bounds stay.
    if (read.min > 0.0f && read.min <= read.max) {
      zoom = read;
    } else {
      fields.FieldError("zoom", "needs 0 < min <= max");
    }
  }
  camera_.position.y = fields.Float("cameraHeight", camera_.position.y);
  if (fields.Has("icons")) {
    // A list in the config replaces the icons as a whole, and an empty one leaves none.
    icons.clear();
    fields.Array("icons", [this](const JsonReader& entry, std::size_t) {
      MiniMap::Icon icon;
      icon.type = static_cast<Data::Room::Type>(entry.IntIn("type", 0, 5, 0, Presence::Required));
      icon.texture = entry.String("texture", {}, Presence::Required);
      icons.push_back(std::move(icon));
    });
  }
}

void RegisterMiniMapComponents(ComponentRegistry& registry) {
  registry.Register<MiniMapController>("MiniMapController");
}

}  // namespace lf
