// The return portal.
#include "town/TownDungeonPortal.h"

#include "platform/scene/ComponentConfig.h"
#include "town/TownElements.h"

namespace lf {

glm::vec3 TownDungeonPortal::spawnPoint() const { return node().TransformPoint(point); }

// Awake has to run before Init, since it would otherwise hide the mark of a portal that is already
// armed.
void TownDungeonPortal::Awake() { ShowMarker(false); }

void TownDungeonPortal::ShowMarker(bool show) {
  if (marker.empty()) return;
  if (Node* mark = node().Find(marker)) mark->SetActive(show);
}

void TownDungeonPortal::Init(std::function<void()> callback) {
  // An empty callback would show the mark but leave armed() false, because being armed means
  // nothing more than having a callback.
  callback_ = std::move(callback);
  ShowMarker(true);
}

void TownDungeonPortal::Interact(Node& hero) {
  if (!callback_) return;
  used_ = true;
  AnnounceRelocation(hero, true);
  callback_();
}

void TownDungeonPortal::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  point = f.Vector3("point", point);
  marker = f.String("marker", marker);
}

}  // namespace lf
