// The town's plan as data, seen from above on the ground plane (x, z): the areas' ground, the
// buildings, the doors, the dungeon entrances and the return portal, the hero's marker and the quest
// markers. Pure: the town's map component fills it from the scene, the map widgets draw it.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lf {

class TownMap {
 public:
  // A rectangle on the ground plane (x, z), axes aligned.
  struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool Contains(const glm::vec2& point) const;
    // Overlapping, or closer than gap on both axes.
    bool Near(const Rect& other, float gap) const;
    Rect Union(const Rect& other) const;
    Rect Grown(float margin) const;
  };

  enum class Kind { Ground, Building, Door, Entrance, Portal };

  struct Shape {
    Kind kind = Kind::Ground;
    Rect rect;
  };

  struct Marker {
    glm::vec2 position{0.0f};
    bool shown = false;
  };

  // Areas whose ground lies closer than this are one walkable place on the map (the square and
  // the road that leaves it); a house's inside, far from the streets, is a place of its own.
  static constexpr float JOIN_GAP = 0.5f;
  // Room around the framed place, so edge shapes and the hero's marker are not cut.
  static constexpr float FRAME_MARGIN = 1.5f;
  // The frame around a point when the town has no ground at all.
  static constexpr float EMPTY_FRAME = 10.0f;

  std::vector<Shape> shapes;    // drawn in order: ground first, then buildings, then the rest
  std::vector<Marker> markers;  // the quest markers, in the scene's order
  glm::vec2 hero{0.0f};
  bool hasHero = false;

  // The ground plane point of a world position (y dropped).
  static glm::vec2 Flat(const glm::vec3& world) { return {world.x, world.z}; }

  // Adds a shape (a rectangle given by any two corners).
  void Add(Kind kind, const glm::vec2& a, const glm::vec2& b);

  // The part of the town to show around point: the ground area holding it (else the nearest one)
  // with every ground area joined to it through a chain of areas closer than JOIN_GAP, grown to
  // hold every shape that overlaps them, plus FRAME_MARGIN. Without any ground: a square of half
  // side EMPTY_FRAME around point.
  Rect Frame(const glm::vec2& point) const;

  // Fitting a frame into a view of viewSize (canvas units, y up on screen) with its aspect kept:
  // units per metre and where a ground point lands, measured from the view's centre. The map is
  // seen from above with +z up on the screen and +x to the right.
  struct Fit {
    float scale = 0.0f;
    glm::vec2 frameCentre{0.0f};
    glm::vec2 ToView(const glm::vec2& ground) const { return (ground - frameCentre) * scale; }
  };
  static Fit FitInto(const Rect& frame, const glm::vec2& viewSize);
};

}  // namespace lf
