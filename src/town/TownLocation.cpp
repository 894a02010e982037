// Town areas.
#include "town/TownLocation.h"

#include <algorithm>

#include "level/rooms/SpawnSpot.h"
#include "loot/world/Item.h"
#include "loot/world/WorldItems.h"
#include "npcs/CitizenController.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/sound/SoundManager.h"
#include "town/Town.h"
#include "town/TownDoor.h"
#include "town/TownInteractableElement.h"

namespace lf {

std::vector<TownDoor*> TownLocation::doors() const {
  std::vector<TownDoor*> found;
  node().GetComponentsInChildren(found, true);
  return found;
}

std::vector<CitizenController*> TownLocation::citizens() const {
  std::vector<CitizenController*> found;
  node().GetComponentsInChildren(found, true);
  return found;
}

void TownLocation::Init(Town& town, bool withItems, const std::function<void(TownDoor&)>& doorCallback) {
  if (withItems && !items.empty()) {
    std::vector<SpawnSpot*> spots;
    node().GetComponentsInChildren(spots);
    WorldItems* maker = WorldItems::Find(runtime());
    for (const std::string& name : items) {
      // The choice is made from the spots still free in this area, as each one used is removed
      // below.
      SpawnSpot* spot = town.GetSpawnSpot(SpawnSpot::Type::Chest, spots);
      if (!spot) {
        Log::Info("Item spot not found!");
        // Goes on rather than stopping, so three items on one spot give one item and two log
        // lines.
        continue;
      }
      // Relies on GetSpawnSpot returning a member of the list passed in, because erasing end() is
      // undefined.
      spots.erase(std::find(spots.begin(), spots.end(), spot));
      // Without a WorldItems the spots are still used up, but nothing is laid out.
      if (Item* item = maker ? maker->Instantiate(name, spot->position(), spot->rotation()) : nullptr) {
        town.AddItem(*item, false);
      }
    }
  }
  for (CitizenController* citizen : citizens()) citizen->Init(town);
  for (TownDoor* door : doors()) {
    town.AddElement(*door);
    // Every door shares this callback and passes its destination, not itself, so the receiver
    // learns where the hero is to go.
    door->Init(doorCallback);
  }
  std::vector<TownInteractableElement*> elements;
  node().GetComponentsInChildren(elements);
  for (TownInteractableElement* element : elements) town.AddElement(*element);
}

void TownLocation::OnHeroEnter(Node& /*hero*/) {
  if (!normalClip.empty()) {
    if (SoundManager* sound = SoundManager::Find(runtime())) sound->SetBackgroundTheme(normalClip, true);
  }
  for (TownDoor* door : doors()) door->Reset();
}

bool TownLocation::Contains(const glm::vec3& point) const {
  // The rectangle turns with the node but ignores its scale.
  const glm::vec3 offset = glm::inverse(rotation()) * (point - position());
  // Half the width and depth, since the offset is measured from the centre of the area.
  const glm::vec2 half = area * 0.5f;
  // The y of the area is compared with local z. For a 10 by 10 area an offset of 4.9 is inside and
  // 5 is not, so a point on the edge shared by two areas belongs to neither.
  return -half.x < offset.x && offset.x < half.x && -half.y < offset.z && offset.z < half.y;
}

void TownLocation::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  if (f.Has("area")) {
    const JsonReader size = f.Object("area");
    // A config giving just one side keeps the present value of the other.
    area = glm::vec2(size.Float("x", area.x), size.Float("y", area.y));
  }
  id = f.String("id", id);
  normalClip = f.String("normalClip", normalClip);
  f.Array("items", [&](const JsonReader& item, std::size_t) { items.push_back(item.AsString()); });
}

}  // namespace lf
