// Animal areas.
#include "npcs/animals/AnimalArea.h"

#include "level/elements/NavQueries.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

std::optional<CustomAnimalArea::Type> CustomAnimalArea::ParseType(std::string_view text) {
  if (text == "circle") return Type::Circle;
  if (text == "rect") return Type::Rect;
  return std::nullopt;
}

// Offsets lie in the horizontal plane, so before snapping the point keeps the area's height.
glm::vec3 CustomAnimalArea::GetPoint() {
  Random& random = runtime().random();
  glm::vec3 offset(0.0f);
  if (type == Type::Circle) {
    // A point of the unit disc times a distance drawn on its own: points gather toward the centre.
    const glm::vec2 disc = random.InsideUnitCircle();
    // With range 3, a disc point (0.5, 0) and a drawn distance of 2 give an offset of 1 along x.
    const float distance = random.Range(0.0f, range);
    offset = glm::vec3(disc.x, 0.0f, disc.y) * distance;
  } else {
    // Each axis is drawn on its own, so a range of 3 covers a square 6 units wide.
    offset = glm::vec3(random.Range(-range, range), 0.0f, random.Range(-range, range));
  }
  glm::vec3 point = position() + offset;
  if (useNavMesh) {
    // If no walkable point is found, the unsnapped one is returned, so callers get a position
    // either way.
    if (const std::optional<glm::vec3> snapped = SampleNavPoint(runtime(), point, range, NAV_LAYER)) return *snapped;
  }
  return point;
}

void CustomAnimalArea::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  const std::string text = f.String("shape", "circle");
  if (const std::optional<Type> parsed = ParseType(text)) {
    type = *parsed;
  } else {
    f.FieldError("shape", "expected \"circle\" or \"rect\"");
  }
  range = f.Float("range", range);
  useNavMesh = f.Bool("useNavMesh", useNavMesh);
}

}  // namespace lf
