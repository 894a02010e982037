// One area of the town (a street, the square, a house): a rectangle centred on its node, its title
// and music, and the doors, townsfolk, spots and starting items that belong to it (found under its
// node).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "platform/scene/Weak.h"

namespace lf {

class CitizenController;
class Town;
class TownDoor;
class TownInteractableElement;

class TownLocation : public AObject {
 public:
  glm::vec2 area{10.0f, 10.0f};     // width (local x) and depth (local z)
  std::string id;                    // localisation key of the area's title
  std::string normalClip;            // the area's music; "" keeps what plays
  std::vector<std::string> items;    // templates laid out on its chest spots in a fresh town

  // Starts its townsfolk, hands its doors and spots to the town and, withItems, lays out its
  // starting items (one per chest spot; "Item spot not found!" when the spots run out).
  void Init(Town& town, bool withItems, const std::function<void(TownDoor&)>& doorCallback);
  // The area's music, and its doors can be used again.
  void OnHeroEnter(Node& hero);
  // Strictly inside the rectangle (height ignored).
  bool Contains(const glm::vec3& point) const;

  std::vector<TownDoor*> doors() const;
  std::vector<CitizenController*> citizens() const;

  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf
