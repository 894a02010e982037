// A place the hero can stand in (a dungeon room or the town): its id, title, energy cost, the hero
// inside, its interactable elements and spawn points, and walkable-surface queries for placing
// things.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "level/rooms/SpawnSpot.h"
#include "platform/events/Event.h"

namespace lf {

class InteractableElement;

class Location : public AObject {
 public:
  // Area masks of the walkable surface: placing things (walkable and trap-free floor) and traps.
  static constexpr int NAV_LAYER = 9;
  static constexpr int SPAWN_LAYER = 1;

  Event<Location&> onRemove;
  Event<Location&, Node&> onHeroSet;  // the hero's node

  virtual int id() const { return 0; }
  virtual std::string title() const { return {}; }
  virtual float energyConsuming() const { return 1.0f; }
  // Stores the hero, then raises onHeroSet.
  virtual void SetHero(Node& hero);
  virtual void AddElement(InteractableElement& /*element*/) {}
  virtual std::vector<InteractableElement*> GetElements() const { return {}; }
  virtual std::vector<glm::vec3> GetSpawnPoints() { return {}; }
  virtual Node* GetHero() const { return nullptr; }
  // Raises onRemove.
  virtual void Remove();
  virtual bool Contains(const glm::vec3& /*point*/) const { return false; }

  // Walkable points on a square lattice of step `offset` around center, strictly nearer than
  // maxRadius + offset and at least minRadius away, each snapped to the surface (mask 9) within
  // offset. Outer loop over x, inner over z, both from -n to n with n = maxRadius / offset.
  std::vector<glm::vec3> GetSpotsAround(const glm::vec3& center, float maxRadius, float minRadius, float offset) const;
  // One of the spots of that type, chosen uniformly at random; nothing when none has it.
  SpawnSpot* GetSpawnSpot(SpawnSpot::Type type, const std::vector<SpawnSpot*>& spots);
  // Moves point to the nearest surface point of the layer's areas within distance; false (point
  // untouched) when there is none.
  bool CheckNavPoint(glm::vec3& point, float distance, int layer) const;
  // Traces along the surface (mask 9); true with point where an edge stopped it.
  bool RaycastNavPoint(const glm::vec3& source, const glm::vec3& target, glm::vec3& point) const;

 protected:
  Weak<Node> hero_;
};

}  // namespace lf
