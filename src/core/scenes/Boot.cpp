/*
 * Start applies the patches one after another and only then asks for the menu, which therefore
 * follows the migrated save.
 */
#include "core/scenes/Boot.h"

#include "core/save/Patch.h"
#include "core/scenes/Game.h"
#include "platform/scene/Node.h"

namespace lf {

std::vector<Patch*> Boot::patches() const {
  std::vector<Patch*> found;
  node().GetComponents(found);
  return found;
}

void Boot::Start() {
  for (Patch* patch : patches()) patch->Apply();
  SceneLoader::LoadMenu(runtime());
}

}  // namespace lf
