/*
 * Holds worn models on the hero's slot nodes and adjusts the hero around them. A slot owns the
 * model it holds: replacing or releasing it destroys the node. The head slot hides the hair while
 * something is worn, and the body slot tints the clothes to match the armour and restores them
 * afterwards. Items go on and off through Hold and Remove, which find the slot on the anchor node
 * so that these side effects run.
 */
#include "hero/appearance/HeroViewSlot.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "hero/appearance/HeroSkinModel.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace lf {

namespace {

void SetLayerInTree(Node& node, int layer) {
  node.SetLayer(layer);
  for (Node* child : node.children()) SetLayerInTree(*child, layer);
}

bool IsCloth(const Node& node) { return node.name().rfind(BodyHeroViewSlot::CLOTH_PREFIX, 0) == 0; }

void CollectCloth(Node& node, std::vector<MeshRenderer*>& out) {
  if (node.name().ends_with(HeroSkinModel::SLOT_SUFFIX)) return;  // worn items are not clothes
  if (auto* mesh = node.GetComponent<MeshRenderer>(); mesh && IsCloth(node)) out.push_back(mesh);
  for (Node* child : node.children()) CollectCloth(*child, out);
}

// The colour armour shows most: its "Torso" part, else its first mesh.
glm::vec4 MainColor(const Node& armor) {
  // Armour without a mesh gives white.
  std::vector<MeshRenderer*> meshes;
  armor.GetComponentsInChildren(meshes, true);
  for (MeshRenderer* mesh : meshes) {
    if (mesh->node().name() == "Torso") return mesh->material.color;
  }
  return meshes.empty() ? glm::vec4(1.0f) : meshes.front()->material.color;
}

}  // namespace

// ---- HeroViewSlot -------------------------------------------------------------------------------

void HeroViewSlot::RemoveHeld() {
  Node* held = view_.Get();
  // Cleared before the node is destroyed, so the slot no longer reports a model that is going
  // away.
  view_ = nullptr;
  if (held && !held->destroying()) held->Destroy();
}

void HeroViewSlot::Set(Node* view) {
  // Setting the model already held keeps it and only places it again; another one, or nullptr,
  // destroys the old model first.
  if (view_.Get() != view) RemoveHeld();
  view_ = view;
  if (!view) return;
  if (view->parent() != &node()) view->SetParent(&node(), false);
  SetLayerInTree(*view, node().layer());
  // Local placement is reset to the identity, so the slot's node alone decides where the item
  // sits, how it is turned and how large it is.
  view->SetLocalPosition(glm::vec3(0.0f));
  view->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  view->SetLocalScale(glm::vec3(1.0f));
}

void HeroViewSlot::Release() { RemoveHeld(); }

void HeroViewSlot::Hold(Node& anchor, Node& view) {
  if (auto* slot = anchor.GetComponent<HeroViewSlot>()) slot->Set(&view);
}

// Goes through the slot when it holds this view, so hair or clothes are restored as well. A view
// held by no slot is simply destroyed, unless that is already under way.
void HeroViewSlot::Remove(Node& view) {
  if (Node* anchor = view.parent()) {
    if (auto* slot = anchor->GetComponent<HeroViewSlot>(); slot && slot->Contains(&view)) {
      slot->Release();
      return;
    }
  }
  if (!view.destroying()) view.Destroy();
}

// ---- HeadHeroViewSlot ---------------------------------------------------------------------------

void HeadHeroViewSlot::Set(Node* view) {
  // Set with nullptr brings the hair back. The base Set drops the old model without calling
  // Release, so swapping one helmet for another does not show the hair again.
  if (Node* hairNode = hair.Get()) hairNode->SetActive(view == nullptr);
  HeroViewSlot::Set(view);
}

void HeadHeroViewSlot::Release() {
  HeroViewSlot::Release();
  if (Node* hairNode = hair.Get()) hairNode->SetActive(true);
}

void HeadHeroViewSlot::Configure(const ComponentConfig& config) {
  config.NodeReference("hair", [this](Node* node) { hair = node; });
}

// ---- BodyHeroViewSlot ---------------------------------------------------------------------------

void BodyHeroViewSlot::Capture() {
  // Meshes that went away with an earlier look are dropped, then new ones are added.
  std::erase_if(defaults_, [](const Cloth& cloth) { return !cloth.mesh; });
  Node* model = body.Get();
  if (!model) return;
  std::vector<MeshRenderer*> meshes;
  CollectCloth(*model, meshes);
  for (MeshRenderer* mesh : meshes) {
    const bool known = std::any_of(defaults_.begin(), defaults_.end(), [mesh](const Cloth& c) { return c.mesh.Get() == mesh; });
    // A known mesh keeps its first recorded colour: its present one may be the armour's tint, and
    // recording that would lose the original.
    if (!known) defaults_.push_back({Weak<MeshRenderer>(mesh), mesh->material.color});
  }
}

void BodyHeroViewSlot::ShowCloth() {
  Node* armor = view();
  const glm::vec4 worn = armor ? MainColor(*armor) : glm::vec4(1.0f);
  for (const Cloth& cloth : defaults_) {
    MeshRenderer* mesh = cloth.mesh.Get();
    if (!mesh) continue;
    // Only the colour is taken from the armour, not its alpha: armour of (0.2, 0.3, 0.4, 1) over
    // cloth with alpha 0.5 gives (0.2, 0.3, 0.4, 0.5). With no armour the recorded colour returns
    // whole.
    mesh->material.color = armor ? glm::vec4(glm::vec3(worn), cloth.color.a) : cloth.color;
  }
}

// To be called after the look changes: new clothes are recorded, then tinted at once if armour is
// already worn.
void BodyHeroViewSlot::Init() {
  Capture();
  ShowCloth();
}

void BodyHeroViewSlot::Set(Node* view) {
  // Recording comes before the tint, so that clothes not seen before are stored in their own
  // colours.
  Capture();
  HeroViewSlot::Set(view);
  ShowCloth();
}

void BodyHeroViewSlot::Release() {
  Capture();
  HeroViewSlot::Release();
  ShowCloth();
}

void BodyHeroViewSlot::Configure(const ComponentConfig& config) {
  config.NodeReference("body", [this](Node* node) { body = node; });
}

void RegisterHeroViewSlots(ComponentRegistry& registry) {
  registry.Register<HeroViewSlot>("HeroViewSlot");
  registry.Register<HeadHeroViewSlot>("HeadHeroViewSlot");
  registry.Register<BodyHeroViewSlot>("BodyHeroViewSlot");
}

}  // namespace lf
