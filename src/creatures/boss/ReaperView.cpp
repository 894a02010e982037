/*
 * Extends hiding and showing to the listed nodes, whose paths are looked up anew on each call.
 */
#include "creatures/boss/ReaperView.h"

#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"

namespace lf {

void ReaperView::Configure(const ComponentConfig& config) {
  ConfigureView(config, {"renderers"});
  // Emptied first, so configuring again replaces the list instead of adding to it.
  renderers.clear();
  config.fields().Array("renderers", [this](const JsonReader& item, std::size_t) { renderers.push_back(item.AsString()); });
}

void ReaperView::SetVisible(bool value) {
  CreatureView::SetVisible(value);
  for (const std::string& path : renderers) {
    Node* part = node().Find(path);
    // A path that leads nowhere is skipped and the remaining ones are still switched.
    if (!part) continue;
    std::vector<MeshRenderer*> found;
    part->GetComponentsInChildren(found, true);
    for (MeshRenderer* renderer : found) renderer->SetEnabled(value);
  }
}

}  // namespace lf
