/*
 * Builds the model of a worn item under an anchor node and hands it to the slot there.
 * CreateWornModel picks the template or a bare node, lets ColourByQuality tint armour, resets the
 * placement and ends with HeroViewSlot::Hold.
 */
#include "hero/appearance/WornModels.h"

#include <vector>

#include "hero/appearance/HeroViewSlot.h"
#include "items/catalogue/ItemConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

void ColourByQuality(Node& model, const ItemConfig& item, const Data::Item& record, const ItemsResources& catalogue) {
  const glm::vec4 color = catalogue.GetQualityConfig(item.GetQualityOfData(record.data)).color;
  std::vector<MeshRenderer*> meshes;
  model.GetComponentsInChildren(meshes, true);
  for (MeshRenderer* mesh : meshes) {
    const std::string& part = mesh->node().name();
    // The rfind from position 0 is a prefix test, so "QualityEdge" matches and "EdgeQuality" does
    // not. The mesh keeps its own alpha.
    if (part == "Trim" || part.rfind("Quality", 0) == 0) mesh->material.color = glm::vec4(glm::vec3(color), mesh->material.color.a);
  }
}

Node* CreateWornModel(Runtime& runtime, Node& anchor, const ItemConfig& item, const Data::Item& record,
                      const ItemsResources* catalogue) {
  if (!item.equipment) return nullptr;
  Node* view = nullptr;
  if (!item.equipment->worn.empty()) view = runtime.Instantiate(item.equipment->worn, anchor.position(), anchor.rotation(), &anchor);
  if (!view) view = runtime.scene().CreateNode(item.name, &anchor);
  if (item.kind == ItemKind::Armor && catalogue) ColourByQuality(*view, item, record, *catalogue);
  // Hold leaves the model alone on an anchor without a slot, so the offset and turn are cleared
  // here for that case too.
  view->SetLocalPosition(glm::vec3(0.0f));
  view->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  HeroViewSlot::Hold(anchor, *view);
  return view;
}

}  // namespace lf
