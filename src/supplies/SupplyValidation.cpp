// Template references of the supplies.
#include "supplies/SupplyValidation.h"

#include "items/catalogue/ItemsConfig.h"
#include "npcs/NpcController.h"
#include "platform/json/JsonReader.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Template.h"
#include "presentation/fx/TeleportEffect.h"

namespace lf {

namespace {

// "" when the template exists and carries a T, else what is wrong with it.
template <typename T>
std::string CheckTemplate(Runtime& runtime, const std::string& name, const char* component) {
  // Tested first, because an empty name would turn the path below into the bare "templates/".
  if (name.empty()) return "missing";
  if (!runtime.resources().Exists("templates/" + name)) return "no template \"" + name + "\"";
  JsonErrors errors;
  TemplateBuilder builder(runtime.scene(), runtime.registry(), runtime.resources());
  // Whether a component is present can only be asked of a built node. A build that gives no node
  // ends in the same "has no" message as a template lacking the component.
  Node* node = builder.BuildTemplate(name, nullptr, errors);
  // Kept as a plain bool, since the node is destroyed before the answer is used.
  const bool carries = node && node->GetComponent<T>();
  if (node) node->Destroy();
  // Ends the frame after each check, before the next entry's template is built.
  runtime.EndOfFrame();
  if (!carries) return "the template \"" + name + "\" has no " + component;
  return {};
}

}  // namespace

std::vector<std::string> ValidateSupplyContent(Runtime& runtime, const ItemsConfig& catalogue) {
  std::vector<std::string> lines;
  const std::string file = runtime.resources().DisplayName(ItemsConfig::PATH);
  for (std::size_t i = 0; i < catalogue.elements.size(); ++i) {
    const ItemConfig& item = catalogue.elements[i];
    const std::string at = file + ": elements[" + std::to_string(i) + "] (" + item.name + ")";
    std::string fault;
    std::string field;
    // Other kinds refer to no template here, so their fault stays empty and adds no line.
    if (item.kind == ItemKind::PortalScroll || item.kind == ItemKind::RoomTeleportScroll) {
      field = "teleportEffect";
      fault = CheckTemplate<TeleportEffect>(runtime, item.supply.teleportEffect, "TeleportEffect");
    } else if (item.kind == ItemKind::RemoteNpc) {
      field = "prefab";
      fault = CheckTemplate<NpcController>(runtime, item.supply.prefab, "NpcController");
    }
    if (!fault.empty()) lines.push_back(at + "." + field + ": " + fault);
  }
  return lines;
}

}  // namespace lf
