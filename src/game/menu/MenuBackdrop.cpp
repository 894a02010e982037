// One backdrop of the menu's stage.
#include "game/menu/MenuBackdrop.h"

#include "platform/json/JsonReader.h"
#include "platform/scene/ComponentConfig.h"

namespace lf {

// Searches from the end, so the first hit is the deepest that applies. Decrementing inside the
// condition keeps the unsigned index from wrapping, also for an empty list.
std::optional<std::size_t> MenuBackdrop::Choose(const std::vector<int>& levelIndices, int maxDungeonLevel) {
  for (std::size_t i = levelIndices.size(); i-- > 0;) {
    if (levelIndices[i] <= maxDungeonLevel) return i;
  }
  return std::nullopt;
}

void MenuBackdrop::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  levelIndex = f.Int("levelIndex", levelIndex);
  const glm::vec4 color = f.Color("ambientColor", glm::vec4(ambientColor, 1.0f));
  // Alpha is dropped; it was added above only to fit the colour reader.
  ambientColor = glm::vec3(color);
}

}  // namespace lf
